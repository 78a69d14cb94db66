// SPDX-License-Identifier: MIT
#include "platform/audio/Audio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Refs.h"

namespace hs {

int Audio::clip(const Sound& sound) {
    if (sound.empty()) return -1;
    const std::string* cached = sound.clip >= 0 ? clipPath(sound.clip) : nullptr;
    // A slot from another backend may be out of range or name another path here; either way the
    // path is looked up again and the Sound's slot replaced.
    if (!cached || *cached != sound.path) sound.clip = clip(sound.path);
    return sound.clip;
}

void Audio::setMuted(AudioCategory category, bool muted) {
    if (muted_[int(category)] == muted) return;
    // Stored before the hook runs, since muteChanged() works out volumes from the new state
    // through heard().
    muted_[int(category)] = muted;
    muteChanged(category);
}

void Audio::pauseAll() {
    if (paused_) return;
    // Likewise set first: pauseChanged() reads paused() to choose its direction.
    paused_ = true;
    pauseChanged();
}

void Audio::resumeAll() {
    if (!paused_) return;
    paused_ = false;
    pauseChanged();
}

void Audio::reportError(const std::string& text) const {
    if (onError_)
        onError_(text);
    else
        SDL_Log("%s", text.c_str());
}

float Audio::heard(AudioCategory category, float volume) const {
    // Out-of-range volumes are clamped: 1.5 is heard as 1.
    return muted(category) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace hs
