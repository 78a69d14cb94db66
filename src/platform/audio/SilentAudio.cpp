// SPDX-License-Identifier: MIT
#include "platform/audio/SilentAudio.h"

#include "platform/io/Files.h"

namespace hs {

// Stands in for a mixer by bookkeeping alone: clip() turns a path into an index in clips_, and
// play() takes that index and records a loop in loops_. The Voice pairs the slot with a serial;
// stop(), playing() and heardVolume() look it up through find().
int SilentAudio::clip(const std::string& path) {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].path == path) return int(i);
    Clip c{path, files_.assetExists(path)};
    if (!c.found) reportError("sound \"" + path + "\" not found");
    // A missing file is stored too, so asking again finds its entry and reports nothing more.
    clips_.push_back(std::move(c));
    return int(clips_.size() - 1);
}

const std::string* SilentAudio::clipPath(int slot) const {
    if (slot < 0 || std::size_t(slot) >= clips_.size()) return nullptr;
    return &clips_[std::size_t(slot)].path;
}

Voice SilentAudio::play(int clip, AudioCategory category, float volume, bool loop) {
    if (clip < 0 || std::size_t(clip) >= clips_.size() || !clips_[std::size_t(clip)].found || !loop)
        return {};
    // Takes the lowest free slot: with serials 4, 0, 6 the new loop goes into slot 1.
    std::size_t slot = 0;
    while (slot < loops_.size() && loops_[slot].serial != 0) ++slot;
    if (slot == loops_.size()) loops_.emplace_back();
    loops_[slot] = Loop{nextSerial_++, category, volume};
    return Voice{int(slot), loops_[slot].serial};
}

const SilentAudio::Loop* SilentAudio::find(Voice voice) const {
    if (voice.channel < 0 || std::size_t(voice.channel) >= loops_.size()) return nullptr;
    const Loop& l = loops_[std::size_t(voice.channel)];
    // Free slots hold serial 0, so a handle with serial 0 must not match one.
    return l.serial != 0 && l.serial == voice.serial ? &l : nullptr;
}

void SilentAudio::stop(Voice voice) {
    if (find(voice)) loops_[std::size_t(voice.channel)].serial = 0;
}

bool SilentAudio::playing(Voice voice) const {
    return find(voice) != nullptr;
}

float SilentAudio::heardVolume(Voice voice) const {
    const Loop* l = find(voice);
    return l ? heard(l->category, l->volume) : 0.0f;
}

int SilentAudio::playingCount() const {
    int n = 0;
    for (const Loop& l : loops_) n += l.serial != 0;
    return n;
}

}  // namespace hs
