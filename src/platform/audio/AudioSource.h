// SPDX-License-Identifier: MIT
#pragma once

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Refs.h"

namespace hs {

/// Plays one clip for its object through the world's Audio service.
/// Every play() writes "@sound NAME" (the object's name) to the trace, heard
/// or not. The sound stops when the object becomes inactive, when the
/// component is disabled, and when it is removed or its object destroyed (at
/// the end of that frame); it plays on across scene loads when the object is
/// kept (World::keepOnLoad). playOnAwake plays at awake, which runs once: a
/// source that is deactivated and activated again stays quiet.
class AudioSource : public Component {
public:
    static const ComponentType& type();
    ~AudioSource() override;

    Sound clip;
    float volume = 1;          ///< 0..1
    bool loop = false;         ///< play until stopped
    bool playOnAwake = false;  ///< a music object plays by itself when its scene loads
    bool music = false;        ///< obeys the music mute switch, else the effects one
    bool ducksMusic = false;   ///< a voice: the background music dips while it plays

    /// Starts the clip from the beginning, ending this source's previous
    /// sound. Ignored (and not traced) on an inactive object or a disabled or
    /// removed component.
    void play();
    void stop();
    bool isPlaying() const;
    /// The sound started last (for checks and for the mixer's queries).
    Voice voice() const { return voice_; }

    void awake() override;
    void onDisable() override;

private:
    Audio* audio() const;
    Voice voice_;
};

}  // namespace hs
