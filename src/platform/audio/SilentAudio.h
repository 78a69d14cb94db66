// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/audio/Audio.h"

namespace hs {

class Files;

/// Plays nothing: the backend of tests and of machines without an audio
/// device. It keeps just enough state for the game to see its sounds: a
/// looping sound plays until stopped; a one-shot has no length in silence and
/// is over at once (play() gives an empty handle). A clip file that is missing
/// is reported once, as the mixer would.
class SilentAudio final : public Audio {
public:
    /// `files` must outlive this (Services holds both).
    explicit SilentAudio(const Files& files) : files_(files) {}

    bool audible() const override { return false; }
    using Audio::clip;
    int clip(const std::string& path) override;
    Voice play(int clip, AudioCategory category, float volume, bool loop) override;
    void stop(Voice voice) override;
    bool playing(Voice voice) const override;
    float heardVolume(Voice voice) const override;
    int playingCount() const override;

protected:
    const std::string* clipPath(int slot) const override;

private:
    struct Clip {
        std::string path;
        bool found = false;
    };
    struct Loop {
        std::uint32_t serial = 0;  ///< 0: a free slot
        AudioCategory category = AudioCategory::Effects;
        float volume = 1;
    };
    const Loop* find(Voice voice) const;

    const Files& files_;
    std::vector<Clip> clips_;
    std::vector<Loop> loops_;
    std::uint32_t nextSerial_ = 1;
};

}  // namespace hs
