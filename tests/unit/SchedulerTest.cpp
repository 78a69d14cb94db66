// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/time/Scheduler.h"

using namespace hs;
using hs::test::journal;
using hs::test::Recorder;

namespace {

constexpr float kDt = 1.0f / 60;

int countOf(const std::string& what) {
    // Matches whole lines, so the owner's name is part of the text, as in "R:after".
    return int(std::count(journal().begin(), journal().end(), what));
}

Routine shortWait(Recorder& r) {
    r.note("before");
    co_await Wait{0.001f};
    r.note("after");
}

TEST(Scheduler, AWaitShorterThanAFrameResumesInTheNextFrame) {
    auto w = test::makeWorld();
    auto& r = w->create("R").add<Recorder>();
    w->runFrame(kDt);
    // Drops whatever the first frame noted, because the next check compares the whole journal.
    journal().clear();
    w->scheduler().start(r, shortWait(r));
    EXPECT_EQ(journal(), (std::vector<std::string>{"R:before"})) << "runs at once up to the wait";
    w->runFrame(kDt);
    EXPECT_EQ(countOf("R:after"), 1);
}

TEST(Scheduler, ARoutineStartedDuringAFrameDoesNotResumeInThatFrame) {
    auto w = test::makeWorld();
    auto& r = w->create("R").add<Recorder>();
    // Started in the middle of a frame (as from an update) with a zero wait.
    w->scheduler().after(r, 0, [&] { w->scheduler().start(r, shortWait(r)); });
    w->runFrame(kDt);  // started in this frame's step 5, after which nothing resumes
    EXPECT_EQ(countOf("R:before"), 1);
    EXPECT_EQ(countOf("R:after"), 0);
    w->runFrame(kDt);
    EXPECT_EQ(countOf("R:after"), 1);
}

TEST(Scheduler, DelayedCallOfANamedOperationRunsWhenDue) {
    auto w = test::makeWorld();
    auto& r = w->create("R").add<Recorder>();
    w->scheduler().invoke(r, "ping", 0.5f);
    int frames = 0;
    // The cap of 100 frames ends the loop if the call never comes, and the check below then fails.
    while (countOf("R:ping") == 0 && frames < 100) {
        w->runFrame(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames per second
    // One more second is twice the delay, so a call that repeated itself would be counted again.
    for (int i = 0; i < 60; ++i) w->runFrame(kDt);
    EXPECT_EQ(countOf("R:ping"), 1) << "runs once";

    w->scheduler().invoke(r, "nosuch", 0.1f);
    EXPECT_TRUE(w->trace().has("@error no operation \"nosuch\" on Recorder of \"R\""));
    // The refused call leaves no entry waiting.
    EXPECT_EQ(w->scheduler().pending(), 0u);
}

TEST(Scheduler, CallsAndRoutinesOfARemovedOwnerNeverRun) {
    auto w = test::makeWorld();
    auto& o = w->create("R");
    auto& r = o.add<Recorder>();
    w->scheduler().invoke(r, "ping", 0.1f);
    w->scheduler().start(r, shortWait(r));
    // By now the routine has noted "before" and sits in its wait, and the ping is not yet due.
    o.remove<Recorder>();
    // 20 frames are about 0.33 s, well past both the 0.1 s delay and the wait.
    for (int i = 0; i < 20; ++i) w->runFrame(kDt);
    EXPECT_EQ(countOf("R:ping"), 0);
    EXPECT_EQ(countOf("R:after"), 0);
    EXPECT_EQ(w->scheduler().pending(), 0u);
}

/// A routine that hands over to a fresh copy of itself, like a countdown.
class Relay : public Component {
public:
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<Relay>("Relay");
        return t;
    }
    int laps = 0;
    Routine lap() {
        co_await Wait{0.01f};
        ++laps;
        // The new copy runs at once up to its own wait, then this one ends, so one routine is
        // pending after the frame.
        world().scheduler().start(*this, lap());
    }
};

TEST(Scheduler, ARoutineThatRestartsItselfDoesNotGrow) {
    auto w = test::makeWorld();
    auto& relay = w->create("Relay").add<Relay>();
    w->scheduler().start(relay, relay.lap());
    // The wait of 0.01 s is shorter than a frame of about 0.0167 s, so each frame completes one
    // lap: 2000 frames, 2000 laps.
    for (int i = 0; i < 2000; ++i) {
        w->runFrame(kDt);
        ASSERT_EQ(w->scheduler().pending(), 1u);
    }
    EXPECT_EQ(relay.laps, 2000);
}

}  // namespace
