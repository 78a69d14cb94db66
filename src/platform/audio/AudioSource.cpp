// SPDX-License-Identifier: MIT
#include "platform/audio/AudioSource.h"

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace hs {

AudioSource::~AudioSource() {
    // A destroyed object or a removed component takes its sound with it.
    stop();
}

Audio* AudioSource::audio() const {
    return world().services().audio.get();
}

void AudioSource::play() {
    if (!activeAndEnabled()) return;
    world().trace().line("@sound " + gameObject().name());
    Audio* a = audio();
    if (!a) return;
    a->stop(voice_);
    voice_ =
        a->play(a->clip(clip), music ? AudioCategory::Music : AudioCategory::Effects, volume, loop);
    if (ducksMusic && voice_) a->duckMusicWhile(voice_);
}

void AudioSource::stop() {
    if (!voice_) return;  // before anything else: a source never attached has no world
    if (Audio* a = audio()) a->stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    if (!voice_) return false;
    Audio* a = audio();
    return a && a->playing(voice_);
}

void AudioSource::awake() {
    // An effect is decoded while the scene starts (music streams as it plays).
    if (!music)
        if (Audio* a = audio()) a->prepare(clip);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

const ComponentType& AudioSource::type() {
    static const ComponentType t = ComponentType::make<AudioSource>("AudioSource")
                                       .field("clip", &AudioSource::clip)
                                       .field("volume", &AudioSource::volume)
                                       .field("loop", &AudioSource::loop)
                                       .field("playOnAwake", &AudioSource::playOnAwake)
                                       .field("music", &AudioSource::music)
                                       .field("ducksMusic", &AudioSource::ducksMusic)
                                       .op("play", &AudioSource::play)
                                       .op("stop", &AudioSource::stop);
    return t;
}

}  // namespace hs
