// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace hs {

class Component;
class TweenSystem;

/// A handle to one tween: a number, not a pointer, so it is safe to keep and
/// to use after the tween ended (every call then does nothing). The options
/// are meant to be chained right after the tween is made, before it runs:
///   tweens.move(obj, to, 0.5f).ease(Ease::OutBack).delay(0.2f).onComplete(*this, fn);
class TweenRef {
public:
    TweenRef() = default;

    /// Waits this long (seconds) before the tween takes its start value and runs.
    TweenRef& delay(float seconds);
    TweenRef& ease(Ease ease);
    /// Plays n times in all, each time from the start value; -1 (any negative)
    /// repeats endlessly and never completes. 0 and 1 both play once.
    TweenRef& loops(int n);
    /// Runs fn once when the last loop ends, after the object got its end value.
    /// Dropped when the owner is removed or the object destroyed before that.
    TweenRef& onComplete(Component& owner, std::function<void()> fn);
    /// As above, with no owner: only the object's end drops it.
    TweenRef& onComplete(std::function<void()> fn);

    /// Stops the tween where it is, without completing.
    void kill();
    /// True while the tween waits, runs or is paused; false once it ended.
    bool active() const;

private:
    friend class TweenSystem;
    TweenRef(TweenSystem* system, std::uint32_t id) : system_(system), id_(id) {}

    TweenSystem* system_ = nullptr;
    std::uint32_t id_ = 0;
};

}  // namespace hs
