// SPDX-License-Identifier: MIT
#include "shell/ToolButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"

namespace shell {

namespace {
// The button's images and its children's, but not the badge's: it keeps its colour.
void tint(hs::GameObject& o, const hs::GameObject* badge, const hs::Color& c) {
    if (&o == badge) return;
    if (auto* img = o.get<hs::UIImage>()) img->color = c;
    for (hs::GameObject* child : o.children()) tint(*child, badge, c);
}
}  // namespace

bool ToolButton::live() const {
    const auto* b = gameObject().get<hs::Button>();
    return b && b->enabled() && b->isInteractable();
}

void ToolButton::update(float) {
    const bool now = live();
    if (seen_ && now && !wasLive_) used_ = begun_ = false;  // switched on anew: a fresh job
    if (seen_ && !now && wasLive_) begun_ = true;           // tapped: its step is under way
    wasLive_ = now;
    seen_ = true;
    hs::GameObject* badge = done.get();
    if (badge && badge->activeSelf() != used_) badge->setActive(used_);
    tint(gameObject(), badge, now || begun_ || used_ ? hs::Color{1, 1, 1, 1} : comingColor);
}

const hs::ComponentType& ToolButton::type() {
    static const hs::ComponentType t = hs::ComponentType::make<ToolButton>("ToolButton")
                                           .field("done", &ToolButton::done)
                                           .field("comingColor", &ToolButton::comingColor);
    return t;
}

}  // namespace shell
