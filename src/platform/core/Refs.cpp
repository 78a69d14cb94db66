// SPDX-License-Identifier: MIT
#include "platform/core/Refs.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hs {

ObjectRef::ObjectRef(GameObject* object) {
    if (object) {
        world_ = &object->world();
        id_ = object->id();
    }
}

GameObject* ObjectRef::get() const {
    return world_ ? world_->get(id_) : nullptr;
}

GameObject* ObjectRef::operator->() const {
    if (GameObject* o = get()) return o;
    if (!world_) {
        // A field the scene never set: there is no world to report to, and no
        // stand-in to hand out. Reaching here is a fault of the scene data.
        static GameObject* none = nullptr;
        return none;
    }
    world_->error("a destroyed object was used");
    return &world_->limbo();
}

bool invoke(World& world, const Call& call) {
    GameObject* o = call.object.get();
    if (!o) {
        world.error("call " + call.component + "." + call.op + ": object \"" + call.target +
                    "\" is gone");
        return false;
    }
    Component* c = o->get(call.component);
    const OpInfo* op = c ? c->type().op(call.op) : nullptr;
    if (!op) {
        world.error("call " + call.component + "." + call.op + ": not on \"" + o->name() + "\"");
        return false;
    }
    op->call(*c, call.arg);
    return true;
}

}  // namespace hs
