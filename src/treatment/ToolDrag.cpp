// SPDX-License-Identifier: MIT
#include "treatment/ToolDrag.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/Animator.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"
#include "treatment/TreatmentSteps.h"

namespace treatment {

// Gives a dragged tool its side effects: press and release each look the object's name up with
// toolRule, and the release undoes what the press set going. An object without a rule is only
// grabbed and put back at `pos`.
const hs::ComponentType& ToolDrag::type() {
    static const hs::ComponentType t = hs::ComponentType::make<ToolDrag>("drag2")
                                           .field("pos", &ToolDrag::pos)
                                           .field("sortOrder", &ToolDrag::sortOrder);
    return t;
}

// `first` is the lowest number of a row of three: 11 tints Arrow11, Arrow12 and Arrow13.
void ToolDrag::tintArrows(int first, float alpha) {
    for (int n = first; n < first + 3; ++n)
        shell::tintWhite(world().find("Arrow" + std::to_string(n)), alpha);
}

void ToolDrag::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
    hs::GameObject& o = gameObject();
    if (const ToolRule* tool = toolRule(o.name())) {
        world().tweens().pauseAll(o.id());
        shell::setOrder(&o, 60);
        shell::playSound(world().find("Click"));
        if (tool->tipsBucket) shell::setAnimator(world().find("IceBucket"), true);
        tintArrows(tool->arrows, 1);
    }
}

void ToolDrag::onPointerUp(const hs::PointerEvent&) {
    // (The system pointer is never hidden: nothing to show again.)
    hs::GameObject& o = gameObject();
    // Stands outside the rule check, so an object without a rule springs back too, and before the
    // tweens restart, so the pulse begins with the tool at home.
    o.setPosition(pos);
    if (const ToolRule* tool = toolRule(o.name())) {
        world().tweens().restartAll(o.id());
        shell::setOrder(&o, 10);
        if (tool->tipsBucket) {
            if (hs::GameObject* bucket = world().find("IceBucket"))
                if (auto* a = bucket->get<hs::Animator>()) {
                    a->setEnabled(false);
                    a->reset();
                }
        }
        tintArrows(tool->arrows, 0);
    }
}

}  // namespace treatment
