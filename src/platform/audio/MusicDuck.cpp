// SPDX-License-Identifier: MIT
#include "platform/audio/MusicDuck.h"

#include <algorithm>
#include <cmath>

namespace hs {

// Keeps the gain in decibels and moves it linearly, clamped between -6 and 0: 0.05 s of voice from
// rest gives -3 dB, a factor near 0.71.
float MusicDuck::advance(bool voiceHeard, double seconds) {
    const auto t = float(std::max(0.0, seconds));
    if (voiceHeard)
        gainDb_ = std::max(kDepthDb, gainDb_ - kFallDbPerSecond * t);
    else
        gainDb_ = std::min(0.0f, gainDb_ + kRiseDbPerSecond * t);
    return gain();
}

float MusicDuck::gain() const {
    return std::pow(10.0f, gainDb_ / 20.0f);
}

}  // namespace hs
