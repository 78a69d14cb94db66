// SPDX-License-Identifier: MIT
#include "treatment/TargetHint.h"

#include "platform/core/GameObject.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Sprite.h"
#include "shell/ObjectHelpers.h"

namespace treatment {

const hs::ComponentType& TargetHint::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<TargetHint>("TargetHint").field("target", &TargetHint::target);
    return t;
}

void TargetHint::update(float) {
    if (!cleared_) {
        const hs::GameObject* t = target.get();
        const auto* area = t ? t->get<hs::TriggerArea>() : nullptr;
        if (area && area->enabled()) return;
        cleared_ = true;
        shell::playSound(&gameObject());
    }
    // Runs after the pointer handlers of the frame: a press that shows the
    // tool's arrows never shows this one.
    if (auto* s = gameObject().get<hs::Sprite>()) s->color.a = 0;
}

}  // namespace treatment
