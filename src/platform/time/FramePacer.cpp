// SPDX-License-Identifier: MIT
#include "platform/time/FramePacer.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace hs {

namespace {

/// Sleeps to an absolute time on the monotonic clock: one call, no sum of
/// rounded relative sleeps, woken within the kernel's timer slack.
void sleepUntilMonotonic(std::uint64_t deadline) {
#if defined(__linux__)
    timespec t{};
    t.tv_sec = time_t(deadline / 1000000000u);
    t.tv_nsec = long(deadline % 1000000000u);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
        // EINTR: a signal woke us early; sleep the rest.
    }
#else
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::nanoseconds(deadline))));
#endif
}

}  // namespace

std::uint64_t FramePacer::now() {
#if defined(__linux__)
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
#else
    return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
#endif
}

FramePacer::FramePacer() : FramePacer(&FramePacer::now, &sleepUntilMonotonic) {}

FramePacer::FramePacer(Clock clock, SleepUntil sleepUntil, double hz)
    : clock_(std::move(clock)), sleepUntil_(std::move(sleepUntil)) {
    setRate(hz);
}

void FramePacer::setRate(double hz) {
    if (!(hz > 0)) hz = 60;
    period_ = std::uint64_t(1e9 / hz + 0.5);
}

void FramePacer::wait() {
    const std::uint64_t now = clock_();
    if (trusted_) {
        // Presenting waited for the display: a frame a period after the last,
        // or more. Frames that keep coming sooner show a vsync that does not
        // wait; the deadlines take over.
        constexpr int kUntrusted = 8;
        soon_ = last_ != 0 && now < last_ + period_ * 9 / 10 ? soon_ + 1 : 0;
        last_ = now;
        if (soon_ < kUntrusted) return;
        trusted_ = false;
        next_ = 0;
    }
    next_ = next_ == 0 ? now + period_ : next_ + period_;
    if (now >= next_) {
        // This frame took longer than its period: no sleep, and the next
        // deadline is a whole period from now rather than already past.
        next_ = now;
        return;
    }
    sleepUntil_(next_);
}

}  // namespace hs
