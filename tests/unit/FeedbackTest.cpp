// SPDX-License-Identifier: MIT
// Issue 25: a rub, a pour and a stir made no sound, and some finished moves
// (the stirring, the remover's pour, the germs, the decoration's picks) went
// by without a word. On the real scenes: a rub sounds while the tool moves
// over its work and stops soon after it rests, a pour sounds while it pours,
// and each finished move without praise chimes without moving the praise on.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "decoration/DecorationLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "shell/Level.h"
#include "shell/LevelSteps.h"
#include "treatment/TreatmentLevel.h"

using namespace hs;

namespace {

constexpr float kDt = 1.0f / 60;

class FeedbackTest : public ::testing::Test {
protected:
    void load(const std::string& scene) {
        ui.reset();  // it belongs to the world it was made for
        world = test::makeGameWorld(true);
        ui = std::make_unique<UiSystem>(*world);
        ASSERT_EQ(world->loadSceneNow(scene), std::nullopt);
        world->runFrame(kDt);
    }
    void seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) world->runFrame(kDt);
    }
    std::size_t mark() const { return world->trace().lines().size(); }
    /// How often `line` is on the trace since `from`.
    int count(const std::string& line, std::size_t from = 0) const {
        const auto& l = world->trace().lines();
        return int(std::count(l.begin() + long(from), l.end(), line));
    }
    /// Lines starting "@sound task" since `from`: the praise sets heard.
    int praises(std::size_t from) const {
        const auto& l = world->trace().lines();
        return int(std::count_if(l.begin() + long(from), l.end(), [](const std::string& s) {
            return s.rfind("@sound task", 0) == 0;
        }));
    }
    /// Waits for the hint and reads where its finger presses and where it goes.
    bool hintPath(Vec2& press, Vec2& to) {
        const std::size_t from = mark();
        for (int i = 0; i < 60 * 6; ++i) {
            world->runFrame(kDt);
            const auto& l = world->trace().lines();
            for (std::size_t k = from; k < l.size(); ++k)
                if (std::sscanf(l[k].c_str(), "@hint-path %f,%f %f,%f", &press.x, &press.y, &to.x,
                                &to.y) == 4)
                    return true;
        }
        return false;
    }
    /// The finger scrubs on the spot about `at`: strokes of 0.1 units either
    /// way, twice a second, for `s` seconds (a small child's rub).
    void scrub(Vec2 at, float s) {
        Input& in = world->input();
        for (int i = 0; i < int(s * 60); ++i) {
            const float dx = 0.1f * std::sin(6.2831853f * 2 * float(i) / 60);
            in.pointerMove(Input::kMouse, test::gamePixel({at.x + dx, at.y, 0}));
            world->runFrame(kDt);
        }
    }

    std::unique_ptr<World> world;
    std::unique_ptr<UiSystem> ui;
};

TEST_F(FeedbackTest, ARubSoundsWhileItRubsAndStopsOnceTheToolRestsIssue25) {
    struct Case {
        const char* scene;
        const char* row;
        const char* sound;
    };
    const Case cases[] = {
        {"Scene1", "nail dust", "@sound brushing"},       // a brush on the nail (contacts)
        {"Scene1", "polish removal", "@sound brushing"},  // the pad
        {"Scene1", "hand dust", "@sound brushing"},       // a brush over the hand (drag)
        {"Scene1", "towel", "@sound drying"},
        {"Scene2", "ice", "@sound icing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        load(c.scene);
        ASSERT_TRUE(test::playTo(*world, c.row));
        test::openRow(*world);
        Vec2 press, to;
        ASSERT_TRUE(hintPath(press, to));
        Input& in = world->input();
        const std::size_t from = mark();
        in.pointerDown(Input::kMouse, test::gamePixel({press.x, press.y, 0}));
        for (int i = 1; i <= 20; ++i) {
            const float k = float(i) / 20;
            in.pointerMove(Input::kMouse, test::gamePixel({press.x + (to.x - press.x) * k,
                                                           press.y + (to.y - press.y) * k, 0}));
            world->runFrame(kDt);
        }
        scrub(to, 0.5f);
        EXPECT_EQ(count(c.sound, from), 1) << "one sound for one rub, however many frames";
        // Held still, it stops; scrubbing again, it sounds again.
        seconds(0.5f);
        scrub(to, 0.3f);
        EXPECT_EQ(count(c.sound, from), 2);
        in.pointerUp(Input::kMouse, test::gamePixel({to.x, to.y, 0}));
        world->runFrame(kDt);
    }
}

TEST_F(FeedbackTest, APourSoundsWhileItPoursIssue25) {
    for (const char* row : {"mixing 1: first bottle", "mixing 1: first sand", "remover bottle",
                            "mixing 2: second bottle"}) {
        SCOPED_TRACE(row);
        load("Scene1");
        ASSERT_TRUE(test::playTo(*world, row));
        const std::size_t from = mark();
        ASSERT_TRUE(test::doRow(*world));
        EXPECT_EQ(count("@sound pouring", from), 1);
    }
}

// The moves of the cleaning that had no praise (the sand's comes as the
// spoon arrives, the flowers' as they land in the mortar).
TEST_F(FeedbackTest, AFinishedMoveWithoutPraiseChimesAndThePraiseSetsStayIssue25) {
    for (const char* row : {"mixing 1: stirring", "remover bottle"}) {
        SCOPED_TRACE(row);
        load("Scene1");
        ASSERT_TRUE(test::playTo(*world, row));
        test::untilReady(*world);
        const std::size_t from = mark();
        ASSERT_TRUE(test::doRow(*world));
        EXPECT_EQ(count("@sound chime", from), 1);
        EXPECT_EQ(praises(from), 0);
    }
}

TEST_F(FeedbackTest, EachGermPopsWithAChimeIssue25) {
    load("Scene2");
    ASSERT_TRUE(test::playTo(*world, "germs"));
    auto& level = static_cast<treatment::TreatmentLevel&>(test::levelOf(*world));
    const std::size_t from = mark();
    for (int germ : {2, 1, 3}) {
        level.popGerm(germ);
        world->runFrame(kDt);
        EXPECT_EQ(count("@sound chime", from), germ == 2 ? 1 : germ == 1 ? 2 : 3);
    }
    level.popGerm(1);  // a popped germ takes no more taps
    EXPECT_EQ(count("@sound chime", from), 3);
    EXPECT_EQ(praises(from), 0);
}

TEST_F(FeedbackTest, EachDecorationsFirstPickChimesTheNextOnesDoNotIssue25) {
    load("Scene3");
    auto& level = static_cast<decoration::DecorationLevel&>(test::levelOf(*world));
    const std::size_t from = mark();
    level.openHandCategory(1);
    level.pickOnHand(2);
    world->runFrame(kDt);
    EXPECT_EQ(count("@sound chime", from), 1) << "the first design";
    level.pickOnHand(5);
    world->runFrame(kDt);
    EXPECT_EQ(count("@sound chime", from), 1) << "another design: the category is used";
    level.openHandCategory(4);
    level.pickOnHand(1);
    world->runFrame(kDt);
    EXPECT_EQ(count("@sound chime", from), 2) << "the first bracelet";
    EXPECT_EQ(praises(from), 0);
}

}  // namespace
