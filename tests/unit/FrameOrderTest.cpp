// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/TouchArea.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Scheduler.h"

using namespace hs;
using hs::test::journal;
using hs::test::Recorder;

namespace {

// Checks the order of work inside one frame and the fixed rate of the physics steps. The fake
// physics below and the Recorder on the touched object write into one journal shared by the tests,
// so each test clears it before the frames it measures and then compares what is left.
class JournalPhysics : public Physics {
public:
    void step(World&) override { journal().push_back("physics"); }
};

Routine noteLater(Recorder& r) {
    // Shorter than the 0.01 s frame, so the wait is over within that frame and the note lands in
    // its journal.
    co_await Wait{0.001f};
    r.note("routine");
}

TEST(FrameOrder, EachStepRunsInItsFixedPlace) {
    auto services = std::make_unique<Services>();
    services->physics = std::make_unique<JournalPhysics>();
    World w(test::testRegistry(), std::move(services));
    auto& cam = w.create("Cam");
    cam.setLocalPosition({0, 0, -10});
    cam.add<Camera>();
    w.input().setView({0, 0, 1350, 900});
    auto& area = w.create("Area");
    area.add<TouchArea>().size = {2, 2};
    auto& rec = area.add<Recorder>();
    auto& doomed = w.create("Doomed");

    // First frame: 1/60 s is under one physics step, so no physics yet.
    w.runFrame(1.0f / 60);
    // Drops whatever the first frame noted; its 1/60 s stays owed to the physics.
    journal().clear();

    w.scheduler().invoke(rec, "ping", 0);
    w.scheduler().start(rec, noteLater(rec));
    w.input().pointerDown(Input::kMouse, {675, 450});  // the centre of the view
    w.destroy(doomed);
    EXPECT_EQ(w.objectCount(), 3u) << "destroy waits for the end of the frame";

    w.runFrame(0.01f);  // 1/60 + 1/100 s: one physics step is due
    EXPECT_EQ(journal(), (std::vector<std::string>{"physics", "Area:press", "Area:drag",
                                                   "Area:update", "Area:ping", "Area:routine"}));
    EXPECT_EQ(w.objectCount(), 2u);
}

TEST(FrameOrder, PhysicsRunsAtFiftyHertzWhateverTheFrameRate) {
    journal().clear();
    auto services = std::make_unique<Services>();
    services->physics = std::make_unique<JournalPhysics>();
    World w(test::testRegistry(), std::move(services));
    for (int i = 0; i < 61; ++i) w.runFrame(1.0f / 60);  // a little over one second
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "physics"), 50);
    journal().clear();
    // 61 frames are 1.0167 s: 50 steps of 0.02 s leave 0.0167 s over, and 0.1 s more makes 0.1167
    // s, so 5 steps.
    w.runFrame(0.1f);  // a long frame catches up with several steps
    EXPECT_EQ(journal().size(), 5u);
}

}  // namespace
