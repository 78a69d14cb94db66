// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

namespace hs {

/// Holds a window's loop to the display's rate. Without vsync, after each
/// frame it sleeps until that frame's deadline. Deadlines
/// step by exactly one period, so a late wake-up does not push the next one
/// back and the rate does not drift; a frame that overran its deadline starts
/// the count again from now, so late frames never come in a burst. With vsync
/// presenting has waited for the display already and the pacer does not
/// sleep, until frames keep coming sooner than the display's rate allows (a
/// vsync that does not wait: a hidden window, a driver that ignores it); then
/// it paces by its deadlines, until the next restart().
class FramePacer {
public:
    /// Monotonic nanoseconds.
    using Clock = std::function<std::uint64_t()>;
    /// Sleeps until the clock reads at least the argument.
    using SleepUntil = std::function<void(std::uint64_t)>;

    /// The real clock and a precise sleep; 60 frames a second.
    FramePacer();
    FramePacer(Clock clock, SleepUntil sleepUntil, double hz = 60);

    /// Frames a second; 0 or less (a display that does not say) is 60.
    void setRate(double hz);
    double rate() const { return 1e9 / double(period_); }
    std::uint64_t period() const { return period_; }
    /// Whether presenting waits for the display's vertical blank.
    void setVsync(bool on) { vsync_ = trusted_ = on; }
    /// Whether the vsync is asked for and, by the frames so far, holds the rate.
    bool vsync() const { return trusted_; }

    /// Call once a frame, after it is shown: returns at its deadline.
    void wait();
    /// Forget the deadline (after a pause): the next wait() counts from then.
    void restart() {
        next_ = last_ = 0;
        soon_ = 0;
        trusted_ = vsync_;
    }

    /// The process's monotonic clock, nanoseconds.
    static std::uint64_t now();

private:
    Clock clock_;
    SleepUntil sleepUntil_;
    std::uint64_t period_ = 0;
    std::uint64_t next_ = 0;  // the last frame's deadline; 0 before the first
    std::uint64_t last_ = 0;  // with vsync: when the last frame ended; 0 before the first
    bool vsync_ = false;      // asked for
    bool trusted_ = false;    // asked for and holding the rate
    int soon_ = 0;            // frames in a row that came too soon for the vsync
};

}  // namespace hs
