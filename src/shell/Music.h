// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// The background-music object (the scene component "BgSoundController").
/// The first one made survives every scene load and keeps playing (its
/// AudioSource plays by itself and loops); a later copy that a scene brings
/// along destroys itself at creation, so the music never doubles or
/// restarts. Put it before the AudioSource on its object.
class Music : public hs::Component {
public:
    static const hs::ComponentType& type();

    void awake() override;
};

}  // namespace shell
