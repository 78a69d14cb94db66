// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace shell {

/// The background-music object. The first one made survives every scene load
/// and keeps playing (its AudioSource plays by itself and loops); a later copy
/// that a scene brings along destroys itself at creation, so the music never
/// doubles or restarts. Put it before the AudioSource on its object.
class BgSoundController : public hs::Component {
public:
    static const hs::ComponentType& type();
    /// The surviving music object, or nullptr.
    static BgSoundController* Instance() { return instance; }

    void awake() override;
    ~BgSoundController() override;

private:
    static BgSoundController* instance;
};

}  // namespace shell
