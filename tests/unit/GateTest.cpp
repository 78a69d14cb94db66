// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "platform/gate/ParentalGate.h"

namespace hs::test {
namespace {

// Plays a person at the parental gate: taps and the back key go in through the overlay fixture,
// and the outcome is read from the action's count in passes, the game's own counters and the
// traced events. A showing begins with ask(), and a tap then either belongs to the gate or, once
// it has closed, to the game beneath. GoogleTest builds a new fixture for each test, so passes
// starts at 0 every time.
class Gate : public OverlayFixture {
protected:
    void ask() {
        gate->ask([this] { ++passes; });
        frame();
    }
    /// A digit that is not the next one to tap.
    int wrongDigit() const {
        // With the challenge 0, 3, 1 this gives 2, the lowest digit not in it. Three digits cannot
        // use up all ten, so the -1 below is not reached.
        const auto& c = gate->challenge();
        for (int d = 0; d < 10; ++d)
            if (std::find(c.begin(), c.end(), d) == c.end()) return d;
        return -1;
    }
    void tapDigit(int d) { tap(gate->digitCentre(d)); }

    int passes = 0;
};

TEST_F(Gate, OnlyTheRightDigitsInOrderPass) {
    // Sequences over the challenge's digits: 0, 1, 2 are its first, second and
    // third digit, -1 a digit that is not in it.
    struct Case {
        const char* what;
        // Indexes into the challenge rather than digits, so a case holds whatever digits the gate
        // picks. In 0, -1, 1, 2 the wrong tap drops the progress to 0, and neither the second nor
        // the third digit can begin a new try. In 0, 0, 1, 2 the repeated first digit counts as
        // the start of a new try, so the rest completes it.
        std::vector<int> taps;
        bool passes;
    } cases[] = {
        {"in order", {0, 1, 2}, true},
        {"a wrong digit first, then in order", {-1, 0, 1, 2}, true},
        {"a wrong digit in the middle starts again", {0, -1, 1, 2}, false},
        {"after a reset, in order", {0, 1, -1, 0, 1, 2}, true},
        {"the first digit twice is a new start", {0, 0, 1, 2}, true},
        {"backwards", {2, 1, 0}, false},
        {"two of three", {0, 1}, false},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so the count of the case before must be cleared.
        passes = 0;
        ask();
        ASSERT_TRUE(gate->showing()) << c.what;
        // A copy, because the last right tap closes the gate while the loop still uses the digits.
        const auto challenge = gate->challenge();
        for (int i : c.taps) tapDigit(i < 0 ? wrongDigit() : challenge[std::size_t(i)]);
        EXPECT_EQ(passes, c.passes ? 1 : 0) << c.what;
        EXPECT_EQ(gate->showing(), !c.passes) << c.what;
        // A gate left showing would make the next ask() only swap its action instead of starting a
        // new showing.
        if (gate->showing()) gate->cancel();
    }
    // Every tap above fell while a gate was up, so none may have reached the game.
    EXPECT_EQ(game->presses, 0);
}

TEST_F(Gate, WrongTapResetsQuietlyAndShakes) {
    ask();
    const auto c = gate->challenge();
    tapDigit(c[0]);
    tapDigit(c[1]);
    EXPECT_EQ(gate->progress(), 2);
    const auto steady = pixels();
    tapDigit(wrongDigit());
    EXPECT_EQ(gate->progress(), 0);
    EXPECT_TRUE(gate->showing());
    EXPECT_NE(pixels(), steady);  // the panel moved (and the dots are empty again)
    EXPECT_EQ(events(), std::vector<std::string>{"@gate shown"});  // nothing else
}

TEST_F(Gate, PassRunsTheActionOnceAndClosesTheGate) {
    ask();
    const auto c = gate->challenge();
    for (int d : c) tapDigit(d);
    // More taps on where the buttons were go to the game again.
    for (int d : c) tapDigit(d);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(count("@gate passed"), 1u);
    // Only the second round counts: its three taps come after the gate has closed.
    EXPECT_EQ(game->presses, 3);
}

TEST_F(Gate, CancelLeavesTheSceneAsItWasAndCallsNothing) {
    GameObject& thing = world->create("Thing");
    thing.setLocalPosition({1, 2, 0});
    auto& b = button("Btn", {0, 0}, {2, 2});
    frame();
    // Names, activity and places of every object.
    auto snapshot = [&] {
        std::string s;
        world->forEach([&](GameObject& o) {
            const Vec3 p = o.localPosition();
            // The object made above becomes "Thing+1.000000,2.000000;", so a moved, hidden, added
            // or removed object changes the string.
            s += o.name() + (o.activeSelf() ? "+" : "-") + std::to_string(p.x) + "," +
                 std::to_string(p.y) + ";";
        });
        return s;
    };
    const std::string tree = snapshot();
    const int presses = game->presses;
    frame();
    const auto scene = pixels();

    ask();
    tap({0, 0});  // beside the buttons, over the game's button
    tap(ParentalGate::cancelCentre());
    EXPECT_FALSE(gate->showing());
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(game->presses, presses);
    EXPECT_EQ(game->clicks, 0);
    EXPECT_TRUE(b.interactable);
    EXPECT_EQ(snapshot(), tree);
    EXPECT_EQ(pixels(), scene);
    EXPECT_EQ(events(), (std::vector<std::string>{"@gate shown", "@gate cancelled"}));
    // The same spot clicks now, which shows that the earlier tap was held back by the gate and did
    // not simply miss the button.
    tap({0, 0});
    EXPECT_EQ(game->clicks, 1);
}

TEST_F(Gate, BackKeyCancelsAndNoSceneSeesIt) {
    ask();
    back();
    EXPECT_FALSE(gate->showing());
    EXPECT_EQ(game->backs, 0);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(count("@gate cancelled"), 1u);
    back();  // no gate: the scene has it
    EXPECT_EQ(game->backs, 1);
}

TEST_F(Gate, TouchesBelowAreBlockedWhileItShows) {
    button("Btn", {-4.5f, -3}, {1, 1});  // beside the panel
    ask();
    for (Vec2 p : {Vec2{-4.5f, -3}, Vec2{0, 0}, Vec2{4.9f, 3.3f}, Vec2{-2.6f, -2.5f}}) tap(p);
    // The finger goes down on the button and lifts at y -2, above its top edge at -2.5. A frame
    // after each step lets the press, the move and the release be handled separately.
    world->input().pointerDown(Input::kMouse, px({-4.5f, -3}));  // a held finger, then moving
    frame();
    world->input().pointerMove(Input::kMouse, px({-4, -2}));
    frame();
    world->input().pointerUp(Input::kMouse, px({-4, -2}));
    frame();
    EXPECT_EQ(game->presses, 0);
    EXPECT_EQ(game->clicks, 0);
    EXPECT_TRUE(gate->showing());
}

TEST_F(Gate, StandsAboveAnInterstitial) {
    ads->init(false);
    ads->showInterstitial(1);
    ask();
    tap(HouseAds::kCloseAt);  // under the gate's dim: the gate takes it
    EXPECT_TRUE(ads->interstitialShowing());
    // This tap may close only the topmost overlay, so the ad has to be there still.
    tap(ParentalGate::cancelCentre());
    EXPECT_FALSE(gate->showing());
    EXPECT_TRUE(ads->interstitialShowing());
}

TEST_F(Gate, AnswerForScripts) {
    // The result tells whether a gate was there to answer, not whether the answer was a pass:
    // cancelling with false below returns true as well.
    EXPECT_FALSE(gate->answer(true));
    EXPECT_FALSE(gate->answer(false));
    ask();
    tapDigit(gate->challenge()[0]);  // a child's tap already made does not matter
    EXPECT_TRUE(gate->answer(true));
    EXPECT_EQ(passes, 1);
    ask();
    EXPECT_TRUE(gate->answer(false));
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gate->answer(true));
    EXPECT_EQ(events(), (std::vector<std::string>{"@gate shown", "@gate passed", "@gate shown",
                                                  "@gate cancelled"}));
}

TEST_F(Gate, AskingAgainWhileShowingKeepsOneGateAndTheNewerAction) {
    int first = 0;
    gate->ask([&] { ++first; });
    ask();
    EXPECT_TRUE(gate->answer(true));
    // The second ask() replaced this action, so it is dropped without being called.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(count("@gate shown"), 1u);
}

TEST_F(Gate, TheActionMayAskAgain) {
    // The inner ask() runs while the first answer is still being carried out. The gate has to be
    // done with its old showing before it calls the action, or closing afterwards would take the
    // new one away.
    gate->ask([this] { gate->ask([this] { ++passes; }); });
    EXPECT_TRUE(gate->answer(true));
    EXPECT_TRUE(gate->showing());
    EXPECT_TRUE(gate->answer(true));
    EXPECT_EQ(passes, 1);
}

TEST(GateChallenge, SeededWrittenInWordsAndDifferentEachShowing) {
    Trace ta, tb;
    // Equal seeds must give equal digits and button orders, showing by showing, as long as both
    // gates get the same calls.
    ParentalGate a(ta, 7), b(tb, 7);
    std::set<std::vector<int>> seen;
    for (int showing = 0; showing < 8; ++showing) {
        a.ask({});
        b.ask({});
        EXPECT_EQ(a.challenge(), b.challenge());
        EXPECT_EQ(a.buttons(), b.buttons());
        auto buttons = a.buttons();
        std::sort(buttons.begin(), buttons.end());
        // Sorted, the buttons must be 0 to 9 once each, so the shuffle neither loses nor repeats a
        // digit.
        EXPECT_EQ(buttons, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        const auto c = a.challenge();
        EXPECT_TRUE(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]);
        seen.insert({c.begin(), c.end()});
        // Without the cancel, the next ask() would keep this showing and its challenge.
        a.cancel();
        b.cancel();
    }
    // Chance repeats are allowed, but at least five of the eight challenges must differ.
    EXPECT_GT(seen.size(), 4u);

    // The words name the digits; no digit character is shown.
    Trace tc;
    ParentalGate c(tc, 3);
    c.ask({});
    const std::string words = c.challengeWords();
    EXPECT_EQ(words.find_first_of("0123456789"), std::string::npos);
    const char* names[] = {"zero", "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    // The words follow the tapping order: 4, 0, 7 reads "four, zero, seven".
    EXPECT_EQ(words, std::string(names[c.challenge()[0]]) + ", " + names[c.challenge()[1]] + ", " +
                         names[c.challenge()[2]]);
}

}  // namespace
}  // namespace hs::test
