// SPDX-License-Identifier: MIT
#include "cleaning/ToolButtonLook.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"

namespace cleaning {

namespace {
// Recolours the images of a button's whole subtree on each update, white while the Button is
// interactable and offColor otherwise, by walking down recursively from the component's own
// object.
void tint(hs::GameObject& o, const hs::Color& c) {
    if (auto* img = o.get<hs::UIImage>()) img->color = c;
    for (hs::GameObject* child : o.children()) tint(*child, c);
}
}  // namespace

void ToolButtonLook::update(float) {
    const auto* b = gameObject().get<hs::Button>();
    // An object without a Button counts as off.
    tint(gameObject(), b && b->interactable ? hs::Color{1, 1, 1, 1} : offColor);
}

const hs::ComponentType& ToolButtonLook::type() {
    static const hs::ComponentType t = hs::ComponentType::make<ToolButtonLook>("ToolButtonLook")
                                           .field("offColor", &ToolButtonLook::offColor);
    return t;
}

}  // namespace cleaning
