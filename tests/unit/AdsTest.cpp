// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "platform/ads/Ads.h"
#include "platform/ads/NativeAdArea.h"

namespace hs::test {
namespace {

/// Keeps every request a backend receives.
class RecordingAds : public Ads {
public:
    using Ads::Ads;
    // Requests in order of arrival, banners and interstitials mixed. The tests read it by index,
    // so a request that should have been refused would shift the entries after it.
    std::vector<AdRequest> requests;

private:
    // Both hooks append to the same list, so the order between a banner and an interstitial
    // survives. They do not draw or trace; what the tests see here is what the base class let
    // through.
    void onBanner(const AdRequest& r) override { requests.push_back(r); }
    void onInterstitial(const AdRequest& r) override { requests.push_back(r); }
};

// Picks the ad events ("@ad ...") and the plain service lines ("ads: ...") in their order.
// `rfind(x, 0) == 0` is a prefix test: it looks at position 0 alone, so a line that merely
// mentions "ads:" further in is dropped. The result can be compared as a whole list, and lines
// from other systems do not disturb it.
std::vector<std::string> adLines(const Trace& t) {
    std::vector<std::string> out;
    for (const auto& l : t.lines())
        if (l.rfind("@ad", 0) == 0 || l.rfind("ads:", 0) == 0) out.push_back(l);
    return out;
}

// Runs each table entry against three services and compares whole lists, so a missing, extra or
// reordered line fails as surely as a wrong one.
TEST(Ads, CallsAndConsentAreTracedExactly) {
    using Calls = std::function<void(Ads&)>;
    struct Case {
        const char* what;
        Calls calls;
        std::vector<std::string> lines;
    } cases[] = {
        {"init without consent",
         [](Ads& a) { a.init(false); },
         {"@ad init consent=false", "ads: child-directed requests"}},
        {"a second answer changes the consent; child-directed is said once",
         [](Ads& a) {
             // The second init repeats the consent line with its new value but not the
             // child-directed line, which is why three lines are expected from two calls.
             a.init(true);
             a.init(false);
         },
         {"@ad init consent=true", "ads: child-directed requests", "@ad init consent=false"}},
        {"requests before init are traced but not shown",
         [](Ads& a) {
             // A handle can be made before init. Each refused call leaves two lines, first the
             // request and then the reason it was not shown.
             a.showBanner(a.newBanner(), 0);
             a.showInterstitial(2);
         },
         {"@ad banner 0", "ads: not initialised, banner not shown", "@ad interstitial 2",
          "ads: not initialised, interstitial not shown"}},
        {"banner and interstitial",
         [](Ads& a) {
             a.init(true);
             a.showBanner(a.newBanner(), 0);
             a.showInterstitial(3);
         },
         {"@ad init consent=true", "ads: child-directed requests", "@ad banner 0",
          "@ad interstitial 3"}},
        {"native areas are a state: only changes are traced",
         [](Ads& a) {
             // Five calls, three lines: the second "on" and the second "off" repeat the current
             // state. "nativead" differs in case and so has a state of its own; its "on" is traced
             // although "nativeAd" is on already.
             a.setNative("nativeAd", true);
             a.setNative("nativeAd", true);
             a.setNative("nativead", true);
             a.setNative("nativeAd", false);
             a.setNative("nativeAd", false);
         },
         {"@ad native nativeAd on", "@ad native nativead on", "@ad native nativeAd off"}},
    };
    for (const auto& c : cases) {
        // The base service and the house ads trace alike, drawn or not.
        for (int backend = 0; backend < 3; ++backend) {
            // A fresh trace for each run, or the lines of one backend would be counted for the
            // next. It is declared before `ads`, so it is destroyed after the service that was
            // built on it.
            Trace trace;
            std::unique_ptr<Ads> ads;
            // 0 is the base service, 1 the house ads with drawing on, 2 the house ads with drawing
            // off.
            if (backend == 0)
                ads = std::make_unique<Ads>(trace);
            else
                ads = std::make_unique<HouseAds>(trace, backend == 1);
            c.calls(*ads);
            EXPECT_EQ(adLines(trace), c.lines) << c.what << ", backend " << backend;
        }
    }
}

// Follows the consent through to the backend: a request carries the answer in force when it is
// shown, so the banner after `init(true)` is personalised and the two requests after `init(false)`
// are not.
TEST(Ads, EveryRequestIsChildDirectedAndCarriesTheConsent) {
    Trace trace;
    RecordingAds ads(trace);
    ads.showBanner(ads.newBanner(), 0);  // before init: the backend never hears of it
    EXPECT_TRUE(ads.requests.empty());
    ads.init(true);
    const BannerHandle first = ads.newBanner();
    ads.showBanner(first, 0);
    ads.init(false);
    const BannerHandle second = ads.newBanner();
    ads.showBanner(second, 0);
    ads.showInterstitial(4);
    // ASSERT rather than EXPECT, since the lines below index up to 2. Three, not four: the banner
    // shown before init was refused.
    ASSERT_EQ(ads.requests.size(), 3u);
    for (const auto& r : ads.requests) EXPECT_TRUE(r.childDirected);
    EXPECT_TRUE(ads.requests[0].personalised);
    EXPECT_FALSE(ads.requests[1].personalised);
    EXPECT_FALSE(ads.requests[2].personalised);
    EXPECT_EQ(ads.requests[2].placement, 4);
    // Each request gets a fresh handle.
    EXPECT_FALSE(first == second);
    // The handle that reached the backend is the one the caller holds, not a copy made under
    // another number.
    EXPECT_EQ(ads.requests[1].banner, second);
}

// --- drawn house ads --------------------------------------------------------

class HouseAdsDrawing : public OverlayFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The test parameter is the fixture's drawing switch: true draws the ads, false leaves them as
    // trace lines.
    HouseAdsDrawing() : OverlayFixture(GetParam()) {}
};

// Makes the same calls with drawing on and off. The events must be equal in both runs, while
// pixels, touches and the back key must differ.
TEST_P(HouseAdsDrawing, NoAdsDrawsNothingAndBlocksNothingButTraces) {
    const bool drawing = GetParam();
    GameObject& card = world->create("nativeAd");
    // Switched off before the area is added, so the picture taken below holds no ad and the native
    // event comes last, when the card is switched on.
    card.setActive(false);
    card.add<NativeAdArea>().size = {3, 2};
    frame();
    const auto before = pixels();

    ads->init(false);
    ads->showBanner(ads->newBanner(), 0);
    ads->showInterstitial(1);
    card.setActive(true);
    frame();
    // One check for both modes: with drawing the picture must change, without it no pixel may
    // differ from the one before.
    EXPECT_EQ(pixels() != before, drawing);
    if (drawing) {
        // The banner's strip at the top, the cover over the middle.
        EXPECT_NE(atCanvas({0, 3.2f}), kBack);
        EXPECT_NE(atCanvas({-4, 0}), kBack);
    }
    EXPECT_EQ(events(), (std::vector<std::string>{"@ad init consent=false",
                                                  "ads: child-directed requests", "@ad banner 0",
                                                  "@ad interstitial 1", "@ad native nativeAd on"}));
    // This point lies away from the banner's strip, so it is the interstitial's cover that
    // swallows the tap when drawn.
    tap({-4, 0});
    EXPECT_EQ(game->presses, drawing ? 0 : 1);
    back();
    EXPECT_EQ(game->backs, drawing ? 0 : 1) << "the back key closes only an ad that shows";
}

INSTANTIATE_TEST_SUITE_P(DrawnAndNoAds, HouseAdsDrawing, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Drawn" : "NoAds"; });

class HouseAdsTest : public OverlayFixture {
protected:
    // Consent is given before the test body runs, so the first two events in these tests are the
    // init line and the child-directed line.
    HouseAdsTest() { ads->init(true); }
};

TEST_F(HouseAdsTest, InterstitialBlocksTouchesUntilOneTapOnItsCloseButton) {
    // Lies under the middle of the ad. The same spot is tapped before and after closing, so a
    // click at the end shows the button worked and was blocked earlier only by the ad.
    button("Under", {0, 0}, {2, 2});
    ads->showInterstitial(1);
    frame();
    const int framesBefore = game->frames;
    // Anywhere but the close button: nothing reaches the game, the ad stays.
    for (Vec2 p :
         {Vec2{0, 0}, Vec2{-4, -3}, Vec2{HouseAds::kCloseAt.x - 1.2f, HouseAds::kCloseAt.y}})
        tap(p);
    EXPECT_EQ(game->presses, 0);
    EXPECT_EQ(game->clicks, 0);
    EXPECT_TRUE(ads->interstitialShowing());
    EXPECT_GT(game->frames, framesBefore);  // the game's frames run on under it

    tap(HouseAds::kCloseAt);
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_EQ(game->presses, 0);  // the closing tap is the ad's too
    EXPECT_EQ(atCanvas({-4, 0}), kBack);
    tap({0, 0});
    EXPECT_EQ(game->clicks, 1);
    tap({-4, 0});
    EXPECT_EQ(game->presses, 1);
}

TEST_F(HouseAdsTest, TheBackKeyClosesTheInterstitialAndNothingUnderItSeesItIssue25) {
    // Issue 25: the back key did nothing while an interstitial showed (a
    // phone's back key closes it), and the scene under it saw the key.
    ads->showInterstitial(1);
    frame();
    back();
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_EQ(game->backs, 0) << "the key that closed the ad is the ad's";
    EXPECT_EQ(count("ads: interstitial closed"), 1u);
    EXPECT_EQ(atCanvas({-4, 0}), kBack);
    back();  // no ad now: the scene has the key
    EXPECT_EQ(game->backs, 1);

    // Under the parental gate the gate takes it first; then the ad.
    ads->showInterstitial(2);
    // Gate and interstitial are now both up, and one back key must close just one of them. The
    // game's count stays at 1 through both keys.
    gate->ask({});
    back();
    EXPECT_FALSE(gate->showing());
    EXPECT_TRUE(ads->interstitialShowing());
    back();
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_EQ(game->backs, 1);
}

TEST_F(HouseAdsTest, NewInterstitialReplacesTheOneShowing) {
    ads->showInterstitial(1);
    ads->showInterstitial(3);
    frame();
    // A single tap must be enough: the first interstitial was replaced, not kept waiting beneath
    // the second, though both requests are traced.
    tap(HouseAds::kCloseAt);
    EXPECT_FALSE(ads->interstitialShowing());
    EXPECT_EQ(atCanvas({-4, 0}), kBack);
    EXPECT_EQ(count("@ad interstitial 1"), 1u);
    EXPECT_EQ(count("@ad interstitial 3"), 1u);
}

TEST_F(HouseAdsTest, BannerIsThinAndTouchesGoThroughIt) {
    const BannerHandle first = ads->newBanner();
    ads->showBanner(first, 0);
    const BannerHandle second = ads->newBanner();
    ads->showBanner(second, 0);
    frame();
    // The second banner takes the place of the first; two strips are not stacked, which the pixel
    // at y = 2.5 below would also show.
    EXPECT_EQ(ads->banner(), second);
    EXPECT_NE(atCanvas({0, 3.3f}), kBack);         // the strip, at the top
    EXPECT_EQ(atCanvas({0, 3.5f - 1.0f}), kBack);  // just below it: the game
    EXPECT_EQ(atCanvas({-3.5f, 3.3f}), kBack);     // beside it: the game
    EXPECT_EQ(atCanvas({0, -3.3f}), kBack);        // the bottom is the game's
    tap({0, 3.3f});
    EXPECT_EQ(game->presses, 1);
}

TEST_F(HouseAdsTest, NativeAreaFollowsItsObjectsActivity) {
    GameObject& box = world->create("box");
    GameObject& card = world->create("nativeAd", &box);
    card.setLocalPosition({-2, 1, 0});
    card.add<NativeAdArea>().size = {2, 1.5f};
    frame();
    const std::uint32_t cardPixel = atCanvas({-2, 1});
    EXPECT_NE(cardPixel, kBack);
    EXPECT_EQ(atCanvas({0, 1}), kBack);  // only in its place

    // The steps build on one another and must run in this order: "parent on" shows the card again
    // only because "object on" restored the card's own switch earlier.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool shown;
    } steps[] = {
        {"object off", [&] { card.setActive(false); }, false},
        {"object on", [&] { card.setActive(true); }, true},
        {"parent off", [&] { box.setActive(false); }, false},
        {"parent on", [&] { box.setActive(true); }, true},
        {"game code turns the same name on: one state", [&] { ads->setNative("nativeAd", true); },
         true},
        {"destroyed with its scene", [&] { world->destroy(card); }, false},
    };
    for (const auto& s : steps) {
        // A frame runs between the act and the checks, because the picture changes only when it is
        // drawn again. Picture and service state are then compared with the same flag, so they
        // cannot drift apart.
        s.act();
        frame();
        EXPECT_EQ(atCanvas({-2, 1}) != kBack, s.shown) << s.what;
        EXPECT_EQ(ads->nativeOn("nativeAd"), s.shown) << s.what;
    }
    // Six native lines: the first showing, then one for each step except the call that turns the
    // same name on again, which changes nothing.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"@ad init consent=true", "ads: child-directed requests",
                                        "@ad native nativeAd on", "@ad native nativeAd off",
                                        "@ad native nativeAd on", "@ad native nativeAd off",
                                        "@ad native nativeAd on", "@ad native nativeAd off"}));
}

}  // namespace
}  // namespace hs::test
