// SPDX-License-Identifier: MIT
// The idle hint on the real scenes: when it comes, what it writes, that a
// touch sends it away and that it never covers nor takes what it points at.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/ads/HouseAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/EraseMask.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"
#include "shell/DragBase.h"
#include "shell/IdleHint.h"
#include "shell/Level.h"
#include "shell/LevelSteps.h"

using namespace hs;

namespace {

constexpr float kDt = 1.0f / 60;

class HintTest : public ::testing::Test {
protected:
    void load(const std::string& scene) {
        ui.reset();  // it belongs to the world it was made for
        world = test::makeGameWorld();
        ui = std::make_unique<UiSystem>(*world);
        ASSERT_EQ(world->loadSceneNow(scene), std::nullopt);
        world->runFrame(kDt);
        hand = world->findAny("HintHand");
        ASSERT_NE(hand, nullptr);
    }
    void seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) world->runFrame(kDt);
    }
    int hints() const {
        const auto& l = world->trace().lines();
        return int(std::count_if(l.begin(), l.end(),
                                 [](const std::string& s) { return s.rfind("@hint ", 0) == 0; }));
    }
    bool visible() const { return hand->get<UIImage>()->color.a > 0; }

    std::unique_ptr<World> world;
    std::unique_ptr<UiSystem> ui;
    GameObject* hand = nullptr;
};

TEST_F(HintTest, ComesAfterFourIdleSecondsGoesAtATouchAndComesBackIssue14) {
    load("FirstSelectionScene");
    seconds(3.8f);
    EXPECT_EQ(hints(), 0) << "not before four seconds";
    EXPECT_FALSE(visible());
    seconds(0.4f);
    ASSERT_EQ(hints(), 1);
    const auto& lines = world->trace().lines();
    EXPECT_EQ(lines[lines.size() - 2], "@hint tap Hand0");
    EXPECT_EQ(lines.back().rfind("@hint-path ", 0), 0u) << "its finger's path follows";
    EXPECT_TRUE(visible());
    seconds(3);
    EXPECT_EQ(hints(), 1) << "one line a showing";

    // A touch anywhere (here on the backdrop) sends it away at once.
    world->input().pointerDown(Input::kMouse, test::gamePixel({0, 2.5f, 0}));
    world->runFrame(kDt);
    EXPECT_FALSE(visible());
    world->input().pointerUp(Input::kMouse, test::gamePixel({0, 2.5f, 0}));
    seconds(3.8f);
    EXPECT_FALSE(visible());
    EXPECT_EQ(hints(), 1);
    seconds(0.5f);
    EXPECT_TRUE(visible()) << "back after the next idle period";
    EXPECT_EQ(hints(), 2);
}

TEST_F(HintTest, WaitsWhileAFullViewAdCoversTheGameIssue14) {
    load("FirstSelectionScene");
    Renderer renderer;
    HouseAds& ads = HouseAds::install(*world, renderer, *ui, true);
    ads.init(true);
    ads.showInterstitial(1);
    seconds(6);
    EXPECT_EQ(hints(), 0) << "not under the ad";
    ads.pointer(PointerSystem::Phase::Press, HouseAds::kCloseAt);
    ASSERT_FALSE(ads.interstitialShowing());
    seconds(4.3f);
    EXPECT_EQ(hints(), 1) << "four idle seconds after it closed";
}

// The hand's box on the canvas, from its image's corners (its pivot the
// fingertip: 0.195 of its width from the left, 0.0995 of its height from the
// top) through its transform, turned or mirrored as it is.
struct Box {
    float x0, y0, x1, y1;
    float overlapX(const Box& o) const { return std::min(x1, o.x1) - std::max(x0, o.x0); }
    float overlapY(const Box& o) const { return std::min(y1, o.y1) - std::max(y0, o.y0); }
};

Box handBox(const GameObject& hand) {
    const auto* img = hand.get<UIImage>();
    const float w = img->size.x, h = img->size.y;
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec3 c : {Vec3{-0.195f * w, 0.0995f * h, 0}, Vec3{0.805f * w, 0.0995f * h, 0},
                   Vec3{-0.195f * w, -0.9005f * h, 0}, Vec3{0.805f * w, -0.9005f * h, 0}}) {
        const Vec3 p = hand.toWorld(c);
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

Box buttonBox(const GameObject& b) {
    const auto* t = b.get<UIImage>();
    const Vec3 p = b.position();
    return {p.x - t->size.x / 2, p.y - t->size.y / 2, p.x + t->size.x / 2, p.y + t->size.y / 2};
}

TEST_F(HintTest, NeverCoversNorTakesWhatItPointsAtIssue14) {
    // A button near the bottom of the view (the decoration's trays), one
    // higher up, one in a column of tool buttons: the hand keeps off every
    // other button (issue 25: it lay over the tool button below).
    struct Case {
        const char* scene;
        const char* button;
        std::function<void(World&)> setUp;
    };
    const Case cases[] = {
        {"FirstSelectionScene", "Hand0", [](World&) {}},
        {"Scene3", "Design1",
         [](World& w) {
             w.find("Scene3")
                 ->get("scene3")
                 ->type()
                 .op("InitialChoice")
                 ->call(*w.find("Scene3")->get("scene3"), 1);
         }},
        {"Scene1", "NailDustBtn", [](World&) {}},
        {"Scene2", "TuserBtn", [](World&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        c.setUp(*world);
        seconds(5.3f);  // idle, then a second of the hint's bob
        ASSERT_TRUE(visible());
        GameObject* target = world->find(c.button);
        ASSERT_NE(target, nullptr);
        const Box hb = handBox(*hand);
        // The target's box and the hand's box share no more than the fingertip.
        const Box tb = buttonBox(*target);
        EXPECT_TRUE(hb.overlapX(tb) <= 0.15f || hb.overlapY(tb) <= 0.15f)
            << "the hand covers " << c.button << " by " << hb.overlapX(tb) << " x "
            << hb.overlapY(tb);
        // Nor does it lie over another button.
        world->forEach([&](GameObject& o) {
            if (&o == target || !o.activeInHierarchy() || !o.get<Button>() || !o.get<UIImage>())
                return;
            const Box ob = buttonBox(o);
            EXPECT_TRUE(hb.overlapX(ob) <= 0 || hb.overlapY(ob) <= 0)
                << "the hand lies over " << o.name();
        });
        // A press on the hand's palm goes to what lies under it.
        EXPECT_NE(ui->hit(test::gamePixel({(hb.x0 + hb.x1) / 2, (hb.y0 + hb.y1) / 2, 0})), hand);
    }
}

// Issue 25: the hint's fingertip went onto the target while the tool hung
// off the finger where it was grabbed, so a child who put the finger there
// worked beside the target. The hint now takes the tool where a child holds
// it, shows the tool in its grip, and writes its finger's path: a finger that
// presses there and goes where it goes brings the tool's working point onto
// the target.
TEST_F(HintTest, AFingerOnTheHintsPathBringsTheToolOntoItsTargetIssue25) {
    struct Case {
        const char* scene;
        const char* row;   // the row of the level's table to play to (and open)
        const char* line;  // the hint's first line
        const char* target;
    };
    const Case cases[] = {
        {"Scene1", "nail dust", "@hint rub NailDustBrush", "dustOnNail1"},
        {"Scene1", "mixing 1: first bottle", "@hint drag botle1", "bowlmini1"},
        {"Scene1", "remover bottle", "@hint drag remover", "PolishRemover"},
        {"Scene1", "polish removal", "@hint rub PolishRemover", "Polish1"},
        {"Scene2", "tweezers", "@hint rub Tuser", "Mole1"},
        {"Scene2", "needle 1", "@hint drag needle1", "needle1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        load(c.scene);
        world->services().physics.reset();  // the tool is only carried here, not worked with
        ASSERT_TRUE(test::playTo(*world, c.row));
        test::openRow(*world);
        const std::size_t from = world->trace().lines().size();
        seconds(4.6f);
        const auto& lines = world->trace().lines();
        auto it = std::find(lines.begin() + long(from), lines.end(), c.line);
        ASSERT_NE(it, lines.end());
        ASSERT_NE(it + 1, lines.end());
        float x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf((it + 1)->c_str(), "@hint-path %f,%f %f,%f", &x1, &y1, &x2, &y2), 4)
            << *(it + 1);
        // The tool shows in the hand's grip while the hint shows.
        const auto* ghost = world->findAny("HintHandTool")->get<UIImage>();
        const NextMove move = *test::levelOf(*world).nextMove();
        GameObject& tool = *world->get(move.object);
        EXPECT_EQ(ghost->image.path, tool.get<Sprite>()->image.path);
        EXPECT_GT(ghost->color.a, 0.4f);
        // A finger does it: the tool's working point comes onto the target.
        Input& in = world->input();
        in.pointerDown(Input::kMouse, test::gamePixel({x1, y1, 0}));
        world->runFrame(kDt);
        EXPECT_FALSE(visible()) << "the touch sends the hint away";
        for (int i = 1; i <= 30; ++i) {
            const float k = float(i) / 30;
            in.pointerMove(Input::kMouse,
                           test::gamePixel({x1 + (x2 - x1) * k, y1 + (y2 - y1) * k, 0}));
            world->runFrame(kDt);
            if (!tool.get<shell::DragBase>()) break;  // a drag that locks in on the way
        }
        const Vec3 at = shell::workPointOf(tool);
        const Vec3 want = world->findAny(c.target)->position();
        if (tool.get<shell::DragBase>()) {
            EXPECT_NEAR(at.x, want.x, 0.05f);
            EXPECT_NEAR(at.y, want.y, 0.05f);
        }
        in.pointerUp(Input::kMouse, test::gamePixel({x2, y2, 0}));
        world->runFrame(kDt);
    }
}

// Issue 25: the hint tapped the done button as soon as it showed, after the
// first stroke, and the step ended with the hand still dirty.
TEST_F(HintTest, TheDoneButtonIsTheMoveOnlyOnceTheWorkIsDoneIssue25) {
    load("Scene1");
    ASSERT_TRUE(test::playTo(*world, "hand dust"));
    test::openRow(*world);
    auto* dust = world->findAny("DustLayer")->get<EraseMask>();
    world->findAny("PassButton")->setActive(true);  // a first stroke shows it
    shell::Level& level = test::levelOf(*world);
    EXPECT_EQ(level.nextMove()->kind, MoveKind::Rub) << "still dusty";
    dust->makeTransparent();
    world->runFrame(kDt);
    ASSERT_LE(dust->coverage(), 0.3f);
    EXPECT_EQ(level.nextMove()->kind, MoveKind::Tap);
    EXPECT_EQ(level.nextMove()->name, "PassButton");
}

}  // namespace
