// SPDX-License-Identifier: MIT
#include "shell/AudioSwitch.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/ui/UIImage.h"

namespace shell {

// Keeps the sound and music switches in the preferences and mirrors them to the audio service and
// the switch's picture. Toggle() writes the preference first; applyAudioSwitches() and show() then
// read it back, so the stored value is the single source for both.
void applyAudioSwitches(hs::World& world) {
    hs::Audio& audio = *world.services().audio;
    audio.setMuted(hs::AudioCategory::Effects, world.prefs().get(kSoundOffKey) == 1);
    audio.setMuted(hs::AudioCategory::Music, world.prefs().get(kMusicOffKey) == 1);
}

const hs::ComponentType& AudioSwitch::type() {
    static const hs::ComponentType t = hs::ComponentType::make<AudioSwitch>("AudioSwitch")
                                           .field("music", &AudioSwitch::music)
                                           .field("onImage", &AudioSwitch::onImage)
                                           .field("offImage", &AudioSwitch::offImage)
                                           .op("Toggle", &AudioSwitch::Toggle);
    return t;
}

void AudioSwitch::awake() {
    applyAudioSwitches(world());
    show();
}

void AudioSwitch::show() {
    const bool off = world().prefs().get(music ? kMusicOffKey : kSoundOffKey) == 1;
    if (auto* img = gameObject().get<hs::UIImage>()) img->image = off ? offImage : onImage;
}

void AudioSwitch::Toggle() {
    const char* key = music ? kMusicOffKey : kSoundOffKey;
    // Only 1 means off: a stored 1 becomes 0, and any other value becomes 1.
    world().prefs().set(key, world().prefs().get(key) == 1 ? 0 : 1);
    applyAudioSwitches(world());
    show();
}

}  // namespace shell
