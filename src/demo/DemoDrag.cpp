// SPDX-License-Identifier: MIT
#include "demo/DemoDrag.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace demo {

using hs::Vec3;

const hs::ComponentType& DemoDrag::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<DemoDrag>("DemoDrag").field("returnSeconds", &DemoDrag::returnSeconds);
    return t;
}

void DemoDrag::start() { home_ = gameObject().position(); }

void DemoDrag::onPointerDown(const hs::PointerEvent& e) {
    auto& o = gameObject();
    world().tweens().killAll(o.id());
    grab_ = o.position() - Vec3{e.worldX, e.worldY, 0};
}

void DemoDrag::onPointerDrag(const hs::PointerEvent& e) {
    gameObject().setPosition(Vec3{e.worldX, e.worldY, 0} + grab_);
}

void DemoDrag::onPointerUp(const hs::PointerEvent&) {
    world().tweens().move(gameObject(), home_, returnSeconds).ease(hs::Ease::OutBack);
}

}  // namespace demo
