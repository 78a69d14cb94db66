// SPDX-License-Identifier: MIT
#include "treatment/drag2.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"
#include "treatment/TreatmentSteps.h"

namespace treatment {

// Sets a tool up on press and puts it back on release; the movement in between is left to the base
// class. Both handlers ask toolRule() by the object's name, and only a listed tool gets the
// changes to tweens, drawing order, arrows and bucket. Whatever the press switches on for a tool,
// the release must switch off again, so the two are to be changed together.
const hs::ComponentType& drag2::type() {
    static const hs::ComponentType t = hs::ComponentType::make<drag2>("drag2")
                                           .field("pos", &drag2::pos)
                                           .field("sortOrder", &drag2::sortOrder);
    return t;
}

// Covers `first` and the two numbers after it: 31 tints Arrow31 to Arrow33. An arrow whose
// TargetHint is cleared is set back to alpha 0 by that hint's update.
void drag2::tintArrows(int first, float alpha) {
    for (int n = first; n < first + 3; ++n)
        shell::tintWhite(world().find("Arrow" + std::to_string(n)), alpha);
}

void drag2::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
    hs::GameObject& o = gameObject();
    if (const ToolRule* tool = toolRule(o.name())) {
        world().tweens().pauseAll(o.id());
        shell::setOrder(&o, 60);
        shell::playSound(world().find("Click"));
        if (tool->tipsBucket) shell::setAnimator(world().find("IceBucket"), true);
        tintArrows(tool->arrows, 1);
    }
    notifyDown();
}

void drag2::onPointerUp(const hs::PointerEvent&) {
    // (The system pointer is never hidden: nothing to show again.)
    hs::GameObject& o = gameObject();
    // Stands outside the tool check, so every object with this drag goes home, and before the
    // restart of the tweens, so they begin with the tool back in its place.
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
    notifyUp();
}

}  // namespace treatment
