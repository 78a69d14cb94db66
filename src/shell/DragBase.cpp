// SPDX-License-Identifier: MIT
#include "shell/DragBase.h"

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

namespace shell {

// Moves an object along with the finger: the press stores the offset that every later drag adds
// back. Pressed at x 2, an object at x 3 gets offset 1, so a drag to x 5 puts it at 6.
const hs::ComponentType& DragBase::type() {
    static const hs::ComponentType t = hs::ComponentType::make<DragBase>("Drag");
    return t;
}

void DragBase::start() {
    pos = gameObject().position();
    if (const auto* s = gameObject().get<hs::Sprite>()) sortOrder = s->order;
}

void DragBase::grab(const hs::PointerEvent& e) {
    offset = gameObject().position() - hs::Vec3{e.worldX, e.worldY, 0};
}

void DragBase::follow(const hs::PointerEvent& e) {
    const hs::Vec3 p = underFinger(e);
    // `offset` also holds the object's depth from the press, so z is written as 0 instead of p.z.
    gameObject().setPosition({p.x, p.y, 0});
}

void DragBase::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
}

void DragBase::onPointerDrag(const hs::PointerEvent& e) {
    follow(e);
}

}  // namespace shell
