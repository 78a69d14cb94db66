// SPDX-License-Identifier: MIT
#include "demo/DemoDrag.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace demo {

// Wraps the base class's drag in tweens: a press first cancels those on the object, including an
// unfinished glide home, so that none pulls against the finger, and a release starts the glide to
// pos.
const hs::ComponentType& DemoDrag::type() {
    static const hs::ComponentType t = hs::ComponentType::make<DemoDrag>("DemoDrag")
                                           .field("returnSeconds", &DemoDrag::returnSeconds);
    return t;
}

void DemoDrag::onPointerDown(const hs::PointerEvent& e) {
    world().tweens().killAll(gameObject().id());
    DragBase::onPointerDown(e);
}

void DemoDrag::onPointerUp(const hs::PointerEvent& e) {
    world().tweens().move(gameObject(), pos, returnSeconds).ease(hs::Ease::OutBack);
    DragBase::onPointerUp(e);
}

}  // namespace demo
