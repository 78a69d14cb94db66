// SPDX-License-Identifier: MIT
#pragma once

namespace hs {

/// How far the music dips while a voice speaks, and how it gets there: down
/// quickly (so the voice's first syllable is heard clearly), back up gently
/// (so the music does not jump in over the voice's last one). The mixer
/// advances it once per audio buffer, on the audio thread.
class MusicDuck {
public:
    static constexpr float kDepthDb = -6;           ///< while a voice speaks
    static constexpr float kFallDbPerSecond = 60;   ///< 0.1 s to the depth
    static constexpr float kRiseDbPerSecond = 15;   ///< 0.4 s back up

    /// Moves on by `seconds`, toward the depth while a ducking voice is heard
    /// and toward 0 dB otherwise. Returns the music's gain now, 0..1.
    float advance(bool voiceHeard, double seconds);
    float gainDb() const { return gainDb_; }
    float gain() const;

private:
    float gainDb_ = 0;
};

}  // namespace hs
