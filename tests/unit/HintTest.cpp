// SPDX-License-Identifier: MIT
// The idle hint on the real scenes: when it comes, what it writes, that a
// touch sends it away and that it never covers nor takes what it points at.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/ads/HouseAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"
#include "shell/IdleHint.h"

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
    EXPECT_EQ(world->trace().lines().back(), "@hint tap Hand0");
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

TEST_F(HintTest, NeverCoversNorTakesWhatItPointsAtIssue14) {
    // A button near the bottom of the view (the decoration's trays): the
    // hand comes from above; one higher up: from below.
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        c.setUp(*world);
        seconds(5.3f);  // idle, then a second of the hint's bob
        ASSERT_TRUE(visible());
        GameObject* target = world->find(c.button);
        ASSERT_NE(target, nullptr);
        // The target's box and the hand's box share no more than the fingertip.
        const auto* t = target->get<UIImage>();
        const Vec3 tp = target->position();
        const float tw = t->size.x / 2, th = t->size.y / 2;
        const auto* img = hand->get<UIImage>();
        const Vec3 hp = hand->position();
        const float w = img->size.x, h = img->size.y;
        const float down = hand->lossyScale().y < 0 ? -1.0f : 1.0f;  // mirrored, it reaches up
        // Its pivot is the fingertip: 0.195 of its width from the left, 0.0995 of its height from
        // the top.
        const float hx0 = hp.x - 0.195f * w, hx1 = hx0 + w;
        const float hyTip = hp.y + down * 0.0995f * h, hyEnd = hyTip - down * h;
        const float overlapX = std::min(tp.x + tw, hx1) - std::max(tp.x - tw, hx0);
        const float overlapY = std::min(tp.y + th, std::max(hyTip, hyEnd)) -
                               std::max(tp.y - th, std::min(hyTip, hyEnd));
        EXPECT_TRUE(overlapX <= 0 || overlapY <= 0.15f)
            << "the hand covers " << c.button << " by " << overlapY;
        // A press on the hand's palm goes to what lies under it.
        EXPECT_NE(ui->hit(test::gamePixel({hp.x + 0.3f * w, hp.y - down * 0.5f * h, 0})), hand);
    }
}

}  // namespace
