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

GameObject* ObjectRef::get() const { return world_ ? world_->get(id_) : nullptr; }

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

}  // namespace hs
