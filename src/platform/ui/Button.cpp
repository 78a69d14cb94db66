// SPDX-License-Identifier: MIT
#include "platform/ui/Button.h"

#include "platform/audio/AudioSource.h"

#include "platform/core/World.h"

namespace hs {

const ComponentType& Button::type() {
    static const ComponentType t = ComponentType::make<Button>("Button")
                                       .field("interactable", &Button::interactable)
                                       .field("onClick", &Button::onClick)
                                       .field("size", &Button::size);
    return t;
}

void Button::setInteractable(bool on) {
    interactable = on;
    if (!on) held_ = false;
}

void Button::click() {
    // A button that carries an AudioSource sounds it on every click.
    if (auto* sound = gameObject().get<AudioSource>()) sound->play();
    if (!onClick.empty()) invoke(world(), onClick);
}

}  // namespace hs
