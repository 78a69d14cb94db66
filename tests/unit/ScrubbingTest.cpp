// SPDX-License-Identifier: MIT
// Issue 25: a rub counted only a tool's new contacts with a target, so a
// child scrubbing on the spot in short strokes changed nothing. On the real
// scenes, with real physics: short strokes finish a target, a tool held
// still does nothing more after its first touch, and the strokes' worth is
// counted per target.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Sprite.h"
#include "shell/LevelSteps.h"
#include "shell/Scrubbing.h"

using namespace hs;

namespace {

constexpr float kDt = 1.0f / 60;

struct Case {
    const char* scene;
    const char* tool;
    const char* target;  // its trigger area goes when it is done
    const char* faded;   // the sprite that fades
};
const Case kCases[] = {
    {"Scene1", "NailDustBrush", "dustOnNail1", "dustOnNail1"},
    {"Scene1", "PolishRemover", "Polish2", "Polish2"},
    {"Scene1", "NailShiner", "RedSpot3", "RedSpotArt3"},
    {"Scene2", "Tuser", "Mole1", "Mole1"},
    {"Scene2", "Ice", "RedRoot1", "RedRoot1"},
};

class ScrubbingTest : public ::testing::Test {
protected:
    void load(const Case& c) {
        world = test::makeGameWorld(true);
        ASSERT_EQ(world->loadSceneNow(c.scene), std::nullopt);
        world->runFrame(kDt);
        tool = world->findAny(c.tool);
        ASSERT_NE(tool, nullptr);
        tool->setActive(true);
        // The tool's working point on the target, from away.
        tool->setPosition({9, 9, 0});
        world->runFrame(kDt);
        const Vec3 target = world->findAny(c.target)->get<TriggerArea>()->worldCentre();
        spot = tool->position() + (target - shell::workPointOf(*tool));
    }
    bool done(const Case& c) const { return !world->findAny(c.target)->get<TriggerArea>()->enabled(); }
    float alpha(const Case& c) const { return world->findAny(c.faded)->get<Sprite>()->color.a; }

    std::unique_ptr<World> world;
    GameObject* tool = nullptr;
    Vec3 spot;
};

TEST_F(ScrubbingTest, ShortStrokesOnTheSpotFinishATargetWithinThreeSecondsIssue25) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.tool);
        load(c);
        // Strokes of 0.2 units either way, once a second: slow for a child.
        int frames = 0;
        for (; frames < 60 * 5 && !done(c); ++frames) {
            const float s = std::sin(6.2831853f * float(frames) / 60);
            tool->setPosition(spot + Vec3{0.2f * s, 0, 0});
            world->runFrame(kDt);
        }
        EXPECT_TRUE(done(c));
        EXPECT_LE(frames, 60 * 3) << "frames of scrubbing";
    }
}

TEST_F(ScrubbingTest, AToolHeldStillCountsOnlyItsFirstTouchIssue25) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.tool);
        load(c);
        tool->setPosition(spot);
        for (int i = 0; i < 10; ++i) world->runFrame(kDt);
        const float once = alpha(c);
        EXPECT_LT(once, 1) << "the touch counts";
        for (int i = 0; i < 60 * 3; ++i) world->runFrame(kDt);
        EXPECT_FLOAT_EQ(alpha(c), once);
        EXPECT_FALSE(done(c));
    }
}

TEST(Scrubbing, CountsStretchesOfMovementPerTarget) {
    auto world = test::makeGameWorld();
    GameObject& a = world->create("A");
    GameObject& b = world->create("B");
    shell::Scrubbing s;
    constexpr float k = shell::Scrubbing::kStretch;
    s.begin(a, {0, 0, 0});
    EXPECT_EQ(s.stretches(a, {0, 0, 0}), 0) << "still";
    EXPECT_EQ(s.stretches(a, {k * 0.6f, 0, 0}), 0);
    EXPECT_EQ(s.stretches(a, {0, 0, 0}), 1) << "to and fro adds up";
    EXPECT_EQ(s.stretches(a, {0, k * 3.5f, 0}), 3);
    EXPECT_EQ(s.stretches(b, {5, 5, 0}), 0) << "another target starts where the tool is";
    EXPECT_EQ(s.stretches(b, {5, 5 + 2.5f * k, 0}), 2);
    s.begin(a, {0, k * 3.5f, 0});
    EXPECT_EQ(s.stretches(a, {0, k * 4.4f, 0}), 0) << "a new contact starts afresh";
}

}  // namespace
