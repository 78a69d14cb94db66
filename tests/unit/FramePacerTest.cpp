// SPDX-License-Identifier: MIT
// The window's frame pacing on a fake clock: frames of a chosen cost and a
// sleep that may wake late.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/time/FramePacer.h"

namespace hs {
namespace {

constexpr std::uint64_t kMs = 1000000;

/// Runs `frames` frames of the loop: each costs cost(i) on the clock, then
/// waits; a sleep wakes `late` after its deadline. Returns the times at which
/// each frame started.
std::vector<std::uint64_t> play(double hz, int frames, const std::function<std::uint64_t(int)>& cost,
                                std::uint64_t late = 0) {
    std::uint64_t now = 1000 * kMs;
    FramePacer pacer([&now] { return now; },
                     [&now, late](std::uint64_t until) {
                         if (until > now) now = until + late;
                     },
                     hz);
    std::vector<std::uint64_t> starts;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        now += cost(i);
        pacer.wait();
    }
    starts.push_back(now);
    return starts;
}

TEST(FramePacer, HoldsTheLoopToTheDisplayRate) {
    struct Case {
        const char* what;
        double hz;
        std::uint64_t late;      // how late each sleep wakes
        double expectHz;         // the rate the loop must keep
    };
    const Case cases[] = {
        {"60 Hz, an exact timer", 60, 0, 60},
        {"60 Hz, every wake-up a millisecond late", 60, 1 * kMs, 60},
        {"a 120 Hz tablet", 120, 0, 120},
        {"a display that gives no rate", 0, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int frames = int(c.expectHz) * 10;  // ten seconds
        const auto starts = play(c.hz, frames, [](int) { return 2 * kMs; }, c.late);
        const double seconds = double(starts.back() - starts.front()) * 1e-9;
        // Late wake-ups do not add up: ten seconds stay ten, give or take a frame.
        EXPECT_NEAR(seconds, 10.0, 1.0 / c.expectHz + double(c.late) * 1e-9);
        for (size_t i = 2; i < starts.size(); ++i) {
            const double gap = double(starts[i] - starts[i - 1]) * 1e-9;
            ASSERT_NEAR(gap, 1.0 / c.expectHz, 1e-6 + double(c.late) * 1e-9) << "frame " << i;
        }
    }
}

TEST(FramePacer, ASlowFrameIsNotMadeUpWithABurst) {
    // Frame 100 takes 50 ms (three periods): the frames after it keep whole
    // periods apart instead of hurrying to catch up.
    const auto starts = play(60, 200, [](int i) { return i == 100 ? 50 * kMs : 2 * kMs; });
    for (size_t i = 2; i < starts.size(); ++i) {
        const double gap = double(starts[i] - starts[i - 1]) * 1e-9;
        if (i == 101) {
            EXPECT_NEAR(gap, 0.050, 1e-6) << "the slow frame itself";
        } else {
            EXPECT_NEAR(gap, 1.0 / 60, 1e-6) << "frame " << i;
        }
    }
}

TEST(FramePacer, FramesSlowerThanThePeriodNeverSleep) {
    int sleeps = 0;
    std::uint64_t now = 0;
    FramePacer pacer([&now] { return now; },
                     [&](std::uint64_t until) {
                         ++sleeps;
                         now = until;
                     },
                     60);
    now = 5 * kMs;
    pacer.wait();  // the first deadline is one period on
    EXPECT_EQ(sleeps, 1);
    for (int i = 0; i < 50; ++i) {
        now += 20 * kMs;
        pacer.wait();
    }
    EXPECT_EQ(sleeps, 1);
}

TEST(FramePacer, WithVsyncItSleepsOnlyWhenPresentingDoesNotWait) {
    // Presenting costs what the vsync makes it: up to the next vertical blank
    // (a display that waits), or nothing (a vsync that does not).
    struct Case {
        const char* what;
        bool vsyncWaits;
        std::uint64_t work;  // the frame's own cost
        int minSleeps, maxSleeps;  // of 600 frames
        double expectHz;
    };
    const Case cases[] = {
        {"vsync waits, light frames", true, 2 * kMs, 0, 0, 60},
        {"vsync waits, heavy frames", true, 15 * kMs, 0, 0, 60},
        // Noticed within a few frames; from then on the deadlines hold the rate.
        {"vsync does not wait, light frames", false, 2 * kMs, 585, 599, 60},
        {"vsync does not wait, frames of 3/4 of a period", false, 12 * kMs, 585, 599, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr std::uint64_t kPeriod = 16666667;
        std::uint64_t now = 1000 * kMs;
        int sleeps = 0;
        FramePacer pacer([&now] { return now; },
                         [&](std::uint64_t until) {
                             ++sleeps;
                             if (until > now) now = until;
                         },
                         60);
        pacer.setVsync(true);
        const std::uint64_t start = now;
        for (int i = 0; i < 600; ++i) {
            now += c.work;
            if (c.vsyncWaits) now = (now / kPeriod + 1) * kPeriod;  // the next blank
            pacer.wait();
        }
        EXPECT_GE(sleeps, c.minSleeps);
        EXPECT_LE(sleeps, c.maxSleeps);
        EXPECT_NEAR(600 / (double(now - start) * 1e-9), c.expectHz, 1.0);
    }
}

}  // namespace
}  // namespace hs
