// SPDX-License-Identifier: MIT
#include "treatment/drag2.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "shell/ObjectHelpers.h"

namespace treatment {

const hs::ComponentType& drag2::type() {
    static const hs::ComponentType t = hs::ComponentType::make<drag2>("drag2")
                                           .field("pos", &drag2::pos)
                                           .field("sortOrder", &drag2::sortOrder);
    return t;
}

int drag2::firstArrow(const std::string& toolName) {
    if (toolName == "Tuser") return 11;
    if (toolName == "Injection") return 21;
    if (toolName == "Blade") return 31;
    if (toolName == "Ice") return 41;
    return 0;
}

void drag2::tintArrows(int first, float alpha) {
    for (int n = first; n < first + 3; ++n)
        if (hs::GameObject* arrow = world().find("Arrow" + std::to_string(n)))
            shell::tintWhite(arrow, alpha);
}

void drag2::onPointerDown(const hs::PointerEvent& e) {
    grab(e);
    hs::GameObject& o = gameObject();
    if (const int arrows = firstArrow(o.name())) {
        world().tweens().pauseAll(o.id());
        if (auto* s = o.get<hs::Sprite>()) s->order = 60;
        shell::playSound(world().find("Click"));
        if (o.name() == "Ice") shell::setAnimator(world().find("IceBucket"), true);
        tintArrows(arrows, 1);
    }
    notifyDown();
}

void drag2::onPointerDrag(const hs::PointerEvent& e) {
    follow(e);
    notifyMove();
}

void drag2::onPointerUp(const hs::PointerEvent&) {
    // (The system pointer is never hidden: nothing to show again.)
    hs::GameObject& o = gameObject();
    o.setPosition(pos);
    if (const int arrows = firstArrow(o.name())) {
        world().tweens().restartAll(o.id());
        if (auto* s = o.get<hs::Sprite>()) s->order = 10;
        if (o.name() == "Ice") {
            if (hs::GameObject* bucket = world().find("IceBucket"))
                if (auto* a = bucket->get<hs::Animator>()) {
                    a->setEnabled(false);
                    a->reset();
                }
        }
        tintArrows(arrows, 0);
    }
    notifyUp();
}

}  // namespace treatment
