// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace hs {
class World;
}

namespace shell {

/// The preferences that remember the parents' sound and music switches
/// (absent or 0: on; 1: off).
inline constexpr const char* kSoundOffKey = "sound_off";
inline constexpr const char* kMusicOffKey = "music_off";

/// Applies both switches to the audio service (every scene does at its start).
void applyAudioSwitches(hs::World& world);

/// A one-tap switch for the sound effects (with the praise) or the music. Its
/// UIImage shows `onImage` or `offImage`; the choice is remembered.
class AudioSwitch : public hs::Component {
public:
    static const hs::ComponentType& type();

    bool music = false;  ///< false: the effects and praise; true: the music
    hs::Image onImage;
    hs::Image offImage;

    void awake() override;
    void Toggle();

private:
    void show();
};

}  // namespace shell
