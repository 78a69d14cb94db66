// SPDX-License-Identifier: MIT
// The game shell: the menu's states, the hand and level choice, the
// session, praise and music, on the real scene files.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>

#include "game/Game.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"
#include "shell/LevelChoice.h"
#include "shell/MainMenu.h"
#include "shell/Session.h"

using namespace hs;

namespace {

// Plays the game's shell scenes inside a World and checks what a player would meet. A test loads a
// scene, then calls component operations by name or feeds input, steps frames of a sixtieth of a
// second and reads back the preferences, the trace lines, the session and the state of named
// objects. Preferences are written before the scene loads, because the scene picks them up as it
// starts. Trace and session belong to the World and build up over its life, so tests that loop
// over cases make a new World for each. The tests at the Session suite work without the fixture,
// on a bare Session or on several Worlds at once.
constexpr float kDt = 1.0f / 60;

class ShellTest : public ::testing::Test {
protected:
    // Loops call this by hand to start a case afresh. The assignment destroys the previous World,
    // so an object pointer taken from it must not be used afterwards.
    void SetUp() override { world = test::makeGameWorld(); }
    // Loads at once and then runs one frame, so the scene has started before a test looks at it.
    // The ASSERT leaves this helper alone, not the calling test, which goes on after a failed
    // load. The trace is not cleared, so counts carry on over several loads.
    void load(const std::string& scene) {
        ASSERT_EQ(world->loadSceneNow(scene), std::nullopt);
        world->runFrame(kDt);
    }
    // Sixty frames make one second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kDt);
    }
    // Counts lines equal to the whole text, not lines that contain it, over everything the World
    // has traced so far. A test that wants the effect of one step must know the count before it.
    int count(const std::string& line) const {
        const auto& l = world->trace().lines();
        return int(std::count(l.begin(), l.end(), line));
    }
    // Runs the operation directly on the component and bypasses the button, so it works even while
    // the button is switched off. No frame is run here: a scene change asked for by the operation
    // shows after the next runFrame. The object has to be active, since it is looked up with find.
    void call(const std::string& object, const std::string& component, const std::string& op,
              int arg = 0) {
        GameObject* o = world->find(object);
        ASSERT_NE(o, nullptr) << object;
        Component* c = o->get(component);
        ASSERT_NE(c, nullptr) << component;
        c->type().op(op)->call(*c, arg);
    }
    // The tests rely on find passing over inactive objects, while findAny returns them too. A name
    // that exists nowhere also reads as inactive, so a misspelt name would satisfy an
    // EXPECT_FALSE.
    bool active(const std::string& name) const { return world->find(name) != nullptr; }
    // Uses findAny so that a button under a hidden parent can still be asked. A missing object
    // reads as off; an object that is found must carry a Button.
    bool buttonOn(const std::string& name) const {
        GameObject* o = world->findAny(name);
        return o && o->get<Button>()->isInteractable();
    }
    // Same lookup as buttonOn, for the Animator that makes a button pulse: a missing object reads
    // as not animating.
    bool animatorOn(const std::string& name) const {
        GameObject* o = world->findAny(name);
        return o && o->get("Animator")->enabled();
    }
    // The release of the key is what counts as a press; the frame after it lets the scene react
    // before the test checks.
    void back() {
        world->input().backReleased();
        world->runFrame(kDt);
    }
    std::unique_ptr<World> world;
};

// --- the main menu ---------------------------------------------------------------

struct MenuStart {
    // Minus one leaves the key unwritten, which is a different case from a stored 0, though both
    // must show the panel.
    int stored;  // -1: absent
    bool panelUp;
    std::vector<std::string> lines;  // in this order
};

// A stored 1 or 2 is an answer: the menu skips the panel and starts ads at once with that consent.
// Absent, 0 and unknown values all leave the panel up and the ads untouched.
TEST_F(ShellTest, MenuStartsFromTheStoredConsentAnswer) {
    const MenuStart cases[] = {
        {-1, true, {}},
        {0, true, {}},
        {1, false, {"true", "@ad init consent=true", "@ad banner 0"}},
        {2, false, {"False", "@ad init consent=false", "@ad banner 0"}},
        {7, true, {}},  // a value we do not know: as if not answered
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.stored >= 0) world->prefs().set(shell::MainMenu::kConsentKey, c.stored);
        // Taken before the load, so lines traced while the World was made are left out of the
        // comparison.
        const std::size_t before = world->trace().lines().size();
        load("MainMenu");
        std::vector<std::string> got;
        for (std::size_t i = before; i < world->trace().lines().size(); ++i) {
            const auto& l = world->trace().lines()[i];
            // rfind with position 0 gives 0 when the line begins with the prefix and npos
            // otherwise, so a line is kept when it begins with none of the four. Sounds, particles
            // and scene lines are noise here; what remains must match in order.
            if (l.rfind("@sound", 0) && l.rfind("@particles", 0) && l.rfind("@scene", 0) &&
                l.rfind("ads:", 0))
                got.push_back(l);
        }
        EXPECT_EQ(got, c.lines) << "stored " << c.stored;
        EXPECT_EQ(active("Policy"), c.panelUp) << "stored " << c.stored;
        // The tick and the cross go with their panel (issue 13).
        EXPECT_EQ(active("AcceptButton"), c.panelUp) << "stored " << c.stored;
        EXPECT_EQ(active("CloseButton"), c.panelUp) << "stored " << c.stored;
        // The back key opens the quit box only once an answer is stored.
        back();
        // One press serves both outcomes: with the panel up the box must stay shut, without it the
        // box must open.
        EXPECT_EQ(active("box"), !c.panelUp) << "stored " << c.stored;
    }
}

TEST_F(ShellTest, ConsentAnswersAndThePrivacyButton) {
    load("MainMenu");
    // The tick does not store the answer itself. It puts up the parental gate, and the rest
    // happens when the gate is answered in the next line.
    call("MainMenu", "mainmenu", "AcceptBtn");
    ASSERT_TRUE(world->services().gate->answer(true)) << "a grown-up's answer";
    EXPECT_FALSE(active("Policy"));
    EXPECT_FALSE(active("CloseBtns"));
    // The odd spelling is the key the menu really stores under, so it must stay in step with the
    // menu's own constant. The value is 1 after the tick and 2 after the cross.
    EXPECT_EQ(world->prefs().get("InitailScene"), 1);
    EXPECT_EQ(count("@ad init consent=true"), 1);
    EXPECT_EQ(count("@ad banner 0"), 1);

    // Brings the same panel back after an answer. While it is up, the buttons behind it are off
    // and their pulse stops, so a tap cannot reach them.
    call("MainMenu", "mainmenu", "PrivacyPolicy");
    EXPECT_TRUE(active("Policy"));
    EXPECT_TRUE(active("CloseBtns"));
    EXPECT_FALSE(buttonOn("play"));
    EXPECT_FALSE(buttonOn("rate"));
    EXPECT_FALSE(animatorOn("play"));
    EXPECT_FALSE(buttonOn("PrivacyPolicies"));
    back();
    EXPECT_FALSE(active("box")) << "the back key waits while the panel is up";

    // A second answer re-initialises and overwrites, but shows no second banner.
    call("MainMenu", "mainmenu", "CloseBtn");
    EXPECT_EQ(world->prefs().get("InitailScene"), 2);
    EXPECT_EQ(count("@ad init consent=false"), 1);
    EXPECT_EQ(count("@ad banner 0"), 1);
    EXPECT_TRUE(buttonOn("play"));
    EXPECT_TRUE(animatorOn("rate"));
    EXPECT_TRUE(buttonOn("PrivacyPolicies"));
}

/// Keeps every ad request a backend receives.
class RecordingAds : public Ads {
public:
    using Ads::Ads;
    // Copies, in order of arrival. Both hooks append to the one list, so the menu's banner lands
    // at index 0 and the quit box's interstitial at index 1.
    std::vector<AdRequest> requests;

private:
    void onBanner(const AdRequest& r) override { requests.push_back(r); }
    void onInterstitial(const AdRequest& r) override { requests.push_back(r); }
};

TEST_F(ShellTest, PersonalisedAdsAskAGrownUpFirstAndAdsStayChildDirectedIssue25) {
    // Issue 25: the consent panel's big tick allowed personalised ads at one
    // tap, and a four-year-old taps it. The tick asks the parental gate; the
    // cross needs none; every request is child-directed whatever the answer.
    auto recording = std::make_unique<RecordingAds>(world->trace());
    // Taken before the move below. Moving a unique_ptr hands over ownership without moving the
    // object, so the reference stays good while the services own the backend.
    RecordingAds& ads = *recording;
    // Put in place before the menu loads, so that the very first request already goes to the
    // recorder.
    world->services().ads = std::move(recording);
    ParentalGate& gate = *world->services().gate;
    load("MainMenu");
    // Reads the preference anew at each call; 0 stands for no answer yet.
    const auto asked = [&] { return world->prefs().get(shell::MainMenu::kConsentKey); };

    call("MainMenu", "mainmenu", "AcceptBtn");
    EXPECT_TRUE(gate.showing());
    EXPECT_EQ(asked(), 0) << "nothing is answered before the grown-up";
    EXPECT_FALSE(ads.initialised());
    // A refusal must leave no half-made state: no stored value, no started ads, and a panel whose
    // tick can be tapped again, which the second attempt below depends on.
    gate.answer(false);  // cancelled: the panel as it was
    world->runFrame(kDt);
    EXPECT_TRUE(active("Policy"));
    EXPECT_TRUE(active("AcceptButton"));
    EXPECT_TRUE(active("CloseButton"));
    EXPECT_TRUE(buttonOn("AcceptButton"));
    EXPECT_EQ(asked(), 0);
    EXPECT_FALSE(ads.initialised());
    back();
    EXPECT_FALSE(active("box")) << "the panel still waits for an answer";

    call("MainMenu", "mainmenu", "AcceptBtn");
    ASSERT_TRUE(gate.answer(true));
    EXPECT_FALSE(active("Policy"));
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(count("@ad init consent=true"), 1);
    ASSERT_EQ(ads.requests.size(), 1u);
    EXPECT_TRUE(ads.requests[0].personalised);

    // The cross, from the privacy button: at once, without the gate.
    call("MainMenu", "mainmenu", "PrivacyPolicy");
    call("MainMenu", "mainmenu", "CloseBtn");
    EXPECT_FALSE(gate.showing());
    // Both gates came from the two taps on the tick; the cross added none.
    EXPECT_EQ(count("@gate shown"), 2);
    EXPECT_EQ(asked(), 2);
    EXPECT_FALSE(active("Policy"));
    back();  // the quit box asks for an interstitial
    // The second answer brought no new banner, so the next request is the interstitial. It must
    // carry the refusal although the ads were first started with consent.
    ASSERT_EQ(ads.requests.size(), 2u);
    EXPECT_FALSE(ads.requests[1].personalised);
    for (const AdRequest& r : ads.requests) EXPECT_TRUE(r.childDirected);
}

TEST_F(ShellTest, QuitBoxOpensWithTheBackKeyAndClosesWithNo) {
    // With an answer stored the panel stays away, which the back key needs before it opens the
    // box.
    world->prefs().set("InitailScene", 1);
    load("MainMenu");
    back();
    EXPECT_TRUE(active("box"));
    EXPECT_TRUE(active("nativeAd"));
    EXPECT_EQ(count("@ad interstitial 1"), 1);
    EXPECT_EQ(count("@ad native nativeAd on"), 1);
    EXPECT_FALSE(buttonOn("play"));
    EXPECT_FALSE(animatorOn("rate"));
    EXPECT_TRUE(animatorOn("Yes"));
    EXPECT_TRUE(animatorOn("No"));
    EXPECT_FALSE(buttonOn("PrivacyPolicies"));
    // A second press while the box is up must neither ask for another interstitial nor close the
    // box; the count stays at 1.
    back();
    EXPECT_EQ(count("@ad interstitial 1"), 1) << "the box is already up";

    // No hides the box, takes the native ad down and gives the menu buttons back, so a later back
    // key starts the whole round again.
    call("MainMenu", "mainmenu", "Noo");
    EXPECT_FALSE(active("box"));
    EXPECT_EQ(count("no"), 1);
    EXPECT_EQ(count("@ad native nativeAd off"), 1);
    EXPECT_TRUE(buttonOn("play"));
    back();
    EXPECT_EQ(count("@ad interstitial 1"), 2) << "each opening asks again";
}

TEST_F(ShellTest, PlayTurnsItselfAndRateOffAtOnce) {
    world->prefs().set("InitailScene", 2);
    load("MainMenu");
    call("MainMenu", "mainmenu", "loadscene");
    // Checked before any frame runs: the buttons must be off within the call itself, or a second
    // tap could start the scene change twice.
    EXPECT_FALSE(buttonOn("play"));
    EXPECT_FALSE(buttonOn("rate"));
    EXPECT_EQ(count("loadscene"), 1);
    // One banner came from the menu starting with a stored answer, the second from this tap.
    EXPECT_EQ(count("@ad banner 0"), 2);
    // The scene change is carried out by the next frame, not inside the operation.
    world->runFrame(kDt);
    EXPECT_EQ(world->sceneName(), "FirstSelectionScene");
}

TEST_F(ShellTest, RateAsksTheGateBeforeTheStorePage) {
    world->prefs().set("InitailScene", 1);
    load("MainMenu");
    call("MainMenu", "mainmenu", "rate_us");
    EXPECT_EQ(count("rate"), 1);
    EXPECT_EQ(count("@gate shown"), 1);
    // The gate is left unanswered, so no line may begin with the store page's prefix. Every line
    // is checked, whatever address would follow.
    for (const auto& l : world->trace().lines())
        EXPECT_EQ(l.rfind("@url", 0), std::string::npos) << l;
}

// --- hand and level choice --------------------------------------------------------

TEST_F(ShellTest, HandChoiceStoresTheHandAndTheBackKeyGoesHome) {
    load("FirstSelectionScene");
    call("FirstSelectionScene", "FirstSelectionScene", "selection", 3);
    EXPECT_EQ(shell::session(*world).hand, 3);
    // The hand is stored within the call, but the next scene arrives with this frame.
    world->runFrame(kDt);
    EXPECT_EQ(world->sceneName(), "SecondSelectionScene");
    load("FirstSelectionScene");
    back();
    EXPECT_EQ(world->sceneName(), "MainMenu");
}

TEST_F(ShellTest, LevelButtonsFollowTheirUnlocks) {
    // A button looks open (opaque, pulsing, no padlock) exactly when a tap
    // on it starts its level (issue 13: any stored value but 0 and 1 left a
    // button that looked open and ignored taps).
    const int cases[] = {-1, 0, 1, 2, 5, -3};  // -1: absent
    for (int saved : cases) {
        SetUp();
        // Skips the write for -1 alone, so -3 is stored as a real value and tests a negative
        // number.
        if (saved >= 0 || saved < -1) world->prefs().set("level2_saves", saved);
        load("SecondSelectionScene");
        // Exactly 1 opens the level. For a saved 2 or 5 the button must look shut and be shut:
        // half opaque, still, padlocked and not interactable.
        const bool open = saved == 1;
        GameObject* b2 = world->find("Button2");
        EXPECT_FLOAT_EQ(b2->get<UIImage>()->color.a, open ? 1.0f : 0.5f) << saved;
        EXPECT_EQ(animatorOn("Button2"), open) << saved;
        EXPECT_EQ(active("Lock2"), !open) << saved;
        EXPECT_EQ(buttonOn("Button2"), open) << saved;
        // Has to come after the checks on Button2, since choosing a level switches Button1 and
        // Button2 off.
        call("SecondSelectionScene", "SecondSelectionScene", "step1", 1);
        EXPECT_EQ(count("lv1"), 1) << "level 1 is always open";
        EXPECT_FALSE(buttonOn("Button3")) << "level 3 stays locked";
        EXPECT_TRUE(active("Lock3"));
    }
}

TEST_F(ShellTest, ATapOnALockedLevelWigglesItsPadlockAndTheHintShowsTheOpenOneIssue25) {
    // Issue 25: a tap on a locked level did nothing at all. Its padlock
    // wiggles with a soft knock, and the idle hint shows the open level at
    // once, not after its idle wait; an open level takes its tap as before.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "level 2 open" : "level 2 locked");
        SetUp();
        // Built after SetUp because it holds on to this World, and as a local of the loop body it
        // is gone before the next pass replaces that World.
        UiSystem ui(*world);
        if (open) world->prefs().set("level2_saves", 1);
        load("SecondSelectionScene");
        frames(30);  // the hint knows the next move, and waits
        // A baseline: after half a second the idle hint has not appeared yet, so a hint seen later
        // must come from the tap.
        ASSERT_EQ(count("@hint tap " + std::string(open ? "Button2" : "Button1")), 0);
        const Vec2 at = ui.screenPosition(*world->find("Button2"));
        // Press and release go into separate frames, as a real tap would, and pass through the
        // input and UI instead of the call helper. A locked button has to be tapped this way,
        // since call would skip the lock.
        world->input().pointerDown(Input::kMouse, at);
        world->runFrame(kDt);
        world->input().pointerUp(Input::kMouse, at);
        world->runFrame(kDt);
        if (open) {
            EXPECT_EQ(count("lv2"), 1);
            EXPECT_EQ(count("@sound Lock2"), 0);
            continue;
        }
        EXPECT_EQ(count("lv2"), 0) << "a locked level stays locked";
        EXPECT_EQ(count("@sound Lock2"), 1) << "the soft knock";
        EXPECT_EQ(world->findAny("Lock2")->get<AudioSource>()->clip.path, "sounds/locked.ogg");
        GameObject* padlock = world->findAny("Lock2Padlock");
        EXPECT_TRUE(animatorOn("Lock2Padlock"));
        frames(2);
        EXPECT_EQ(count("@hint tap Button1"), 1) << "the open level, at once";
        float turned = 0;
        for (int i = 0; i < 20; ++i) {
            world->runFrame(kDt);
            // Keeps the largest angle of 20 frames, because a wiggle swings through zero and a
            // single sample could catch it there.
            turned = std::max(turned, std::abs(padlock->localRotation().z));
        }
        EXPECT_GT(turned, 5.0f) << "it wiggles";
        // The wiggle's length in frames. Rounding down loses less than one frame, and the 22
        // frames already run since the tap more than make up for it.
        frames(int(shell::LevelChoice::kWiggleTime * 60));
        EXPECT_FALSE(animatorOn("Lock2Padlock")) << "a moment only";
        // Compared exactly: the angle has to be put back to zero, not left wherever the last swing
        // stopped.
        EXPECT_EQ(padlock->localRotation().z, 0.0f) << "back at rest";
        EXPECT_EQ(world->sceneName(), "SecondSelectionScene");
    }
}

TEST_F(ShellTest, OnlyTheFirstLevelTapCountsAndTheBarFillsAtOneAndAHalfUnitsASecond) {
    world->prefs().set("level2_saves", 1);
    world->prefs().set("level3_saves", 1);
    load("SecondSelectionScene");
    call("SecondSelectionScene", "SecondSelectionScene", "step1", 2);
    // Level 3 is unlocked too, so its tap is ignored because a level is already chosen, not
    // because of a lock.
    call("SecondSelectionScene", "SecondSelectionScene", "step1", 3);
    EXPECT_EQ(shell::session(*world).level, 2);
    EXPECT_EQ(count("lv2"), 1);
    EXPECT_EQ(count("lv3"), 0);
    EXPECT_FALSE(buttonOn("Button1"));
    EXPECT_FALSE(buttonOn("Button2"));
    EXPECT_TRUE(buttonOn("Button3")) << "only Button1 and Button2 are switched off";
    EXPECT_TRUE(active("nativead"));

    // Looks the bar up at each call. findAny is needed because the loading panel may still be
    // hidden when the starting width is read.
    auto width = [&] { return world->findAny("LoadingBg/FillingBar")->get<UIImage>()->size.x; };
    const float start = width();
    world->runFrame(kDt);
    EXPECT_TRUE(active("LoadingBg"));
    frames(60);
    // One frame here and 60 above make 61; at 1.5 / 60 = 0.025 units each, the bar grows by 1.525.
    EXPECT_NEAR(width() - start, 1.5f + 1.5f / 60, 1e-3) << "61 frames of growth";
    const int before = shell::session(*world).placement;
    // The placement counter runs from 1 to 5 and wraps: 0 gives 1, 4 gives 5, and 5 gives 1 again.
    const int expected = before + 1 > 5 ? 1 : before + 1;
    int n = 0;
    float last = 0;
    // The limit of 400 keeps a bar that never fills from hanging the test. Even from zero width,
    // 7.27 / 0.025 takes about 291 frames.
    while (world->sceneName() == "SecondSelectionScene" && n++ < 400) {
        // Read before the frame, since the bar is gone once the next scene has loaded.
        last = width();
        world->runFrame(kDt);
    }
    EXPECT_GE(last, 7.27f) << "the level loads once the bar has reached its full width";
    // The bar may overshoot by at most one frame's growth, 0.025, plus a little for rounding.
    EXPECT_LT(last, 7.27f + 1.5f / 60 + 1e-4f);
    EXPECT_EQ(world->sceneName(), "Scene2");
    EXPECT_EQ(shell::session(*world).placement, expected);
    EXPECT_EQ(count("@ad interstitial " + std::to_string(expected)), 1);
    EXPECT_EQ(count("@ad native nativead off"), 1);
}

TEST_F(ShellTest, AFullBarLoadsTheLevelInTheFirstFrameAfterTheTap) {
    load("SecondSelectionScene");
    // Already past the full width of 7.27, so no growth is needed and the first frame must load
    // the level.
    world->findAny("LoadingBg/FillingBar")->get<UIImage>()->size.x = 7.3f;
    call("SecondSelectionScene", "SecondSelectionScene", "step1", 1);
    world->runFrame(kDt);
    EXPECT_EQ(world->sceneName(), "Scene1");
}

TEST(Session, PlacementsCycleOneToFiveAndPraiseSetsTwoToSevenThenOne) {
    shell::Session s;
    std::vector<int> placements, praises;
    // Seven calls are enough to show the wrap after 5; the praise sets below need eight to show
    // theirs after 7.
    for (int i = 0; i < 7; ++i) placements.push_back(s.nextPlacement());
    for (int i = 0; i < 8; ++i) praises.push_back(s.nextPraiseSet());
    EXPECT_EQ(placements, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
    // The praise set starts at 1 and is advanced before it is returned, so 2 comes first and 1
    // follows 7.
    EXPECT_EQ(praises, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
}

// Two worlds side by side share nothing: the choices and counters of one
// (and of the scenes it loads) never reach the other, and a new world
// starts from the first values.
TEST(Session, EachWorldHasItsOwn) {
    auto a = test::makeGameWorld();
    auto b = test::makeGameWorld();
    std::unique_ptr<World> later;
    ASSERT_EQ(a->loadSceneNow("FirstSelectionScene"), std::nullopt);
    a->runFrame(kDt);
    Component* choice = a->find("FirstSelectionScene")->get("FirstSelectionScene");
    // Done by hand because the fixture's call helper knows just its own World.
    choice->type().op("selection")->call(*choice, 2);
    a->runFrame(kDt);  // the level choice loads: the hand lives on in a's session
    shell::session(*a).nextPlacement();
    shell::session(*a).nextPraiseSet();
    EXPECT_EQ(a->sceneName(), "SecondSelectionScene");
    EXPECT_EQ(shell::session(*a).hand, 2);
    // Made after the first World has changed its counters, while b was made before. Shared state
    // would show up in one of them, whichever moment it was copied.
    later = test::makeGameWorld();
    for (World* w : {b.get(), later.get()}) {
        const shell::Session& s = shell::session(*w);
        EXPECT_EQ(s.hand, 0);
        EXPECT_EQ(s.level, 0);
        // Praise begins at 1 and placement at 0, both advanced before use, so their first values
        // are 2 and 1.
        EXPECT_EQ(s.praiseSet, 1);
        EXPECT_EQ(s.placement, 0);
    }
}

// --- praise and music ---------------------------------------------------------------

TEST_F(ShellTest, PraiseSetsComeInTurnStartingAtTwo) {
    load("Scene1");
    std::vector<int> sets;
    for (int i = 0; i < 8; ++i) {
        call("particles", "sounding", "all_sound");
        // Read straight after the call, without a frame: the set moves on within the operation
        // itself.
        sets.push_back(shell::session(*world).praiseSet);
    }
    EXPECT_EQ(sets, (std::vector<int>{2, 3, 4, 5, 6, 7, 1, 2}));
    // Eight calls pass through set 2 twice, first and last, and through sets 7 and 1 once each, so
    // the counts show that the sounds and particles follow the counter.
    EXPECT_EQ(count("@sound task2"), 2);
    EXPECT_EQ(count("@sound greet7"), 1);
    EXPECT_EQ(count("@particles pr1"), 1);
}

TEST_F(ShellTest, TheLevelsCarryTheirRubsPoursAndChimeSilentUntilPlayedIssue25) {
    // Issue 25: a rub, a pour and a finished move without praise made no
    // sound. The levels carry the sounds for them; a loop never starts by
    // itself, and the chime and its sparkle are smaller than a praise.
    struct Source {
        const char* scene;
        const char* object;
        const char* clip;
        bool loop;
    } const sources[] = {
        {"Scene1", "brushing", "sounds/brush.ogg", true},
        {"Scene1", "drying", "sounds/rub_towel.ogg", true},
        {"Scene1", "pouring", "sounds/pour.ogg", true},
        {"Scene2", "icing", "sounds/rub_ice.ogg", true},
        {"Scene1", "chime", "sounds/chime.ogg", false},
        {"Scene2", "chime", "sounds/chime.ogg", false},
        {"Scene3", "chime", "sounds/chime.ogg", false},
    };
    for (const Source& c : sources) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.object);
        SetUp();
        load(c.scene);
        // Two seconds give a source that starts by itself time to show up in the trace.
        frames(120);
        GameObject* o = world->findAny(c.object);
        ASSERT_NE(o, nullptr);
        const auto* source = o->get<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip.path, c.clip);
        EXPECT_EQ(source->loop, c.loop);
        EXPECT_FALSE(source->playOnAwake);
        EXPECT_EQ(count(std::string("@sound ") + c.object), 0) << "it waits to be played";
        // The rub and pour loops are done here; the checks below concern the chime's sparkle
        // alone.
        if (std::string(c.object) != "chime") continue;
        GameObject* sparkle = world->findAny("chime/chimeSparkle");
        ASSERT_NE(sparkle, nullptr);
        const auto* burst = sparkle->get<ParticleEffect>();
        const auto* praise = world->findAny("particles/pr1")->get<ParticleEffect>();
        const auto* confetti = world->findAny("particles/pr1/Confetti")->get<ParticleEffect>();
        ASSERT_TRUE(burst && praise && confetti);
        EXPECT_GT(burst->burst, 0);
        EXPECT_EQ(burst->rate, 0.0f) << "a burst, not a stream";
        // Lifetime plus spread is taken as the longest a spark may last, and must fit within one
        // second.
        EXPECT_LE(burst->lifetime + burst->lifetimeSpread, 1.0f) << "short";
        // A praise throws its own burst and its confetti together, so the sparkle is measured
        // against the sum.
        EXPECT_LT(burst->burst, praise->burst + confetti->burst);
        // Drawn with the praise's own pictures, smaller.
        EXPECT_TRUE(burst->image.path == confetti->image.path ||
                    burst->image.path == praise->image.path)
            << burst->image.path;
        EXPECT_LT(burst->startSize, confetti->startSize);
        // The chime must not borrow one of the seven praise jingles, or an ordinary move would
        // sound like a praise.
        for (int n = 1; n <= 7; ++n)
            EXPECT_NE(source->clip.path, "sounds/jingle" + std::to_string(n) + ".ogg");
    }
}

TEST_F(ShellTest, MusicNeverDoublesOrRestartsAcrossSceneLoads) {
    load("MainMenu");
    // The address is kept to compare identity later: an equal name would not tell a surviving
    // object from a new one.
    GameObject* music = world->find("Music");
    ASSERT_NE(music, nullptr);
    for (const char* s :
         {"FirstSelectionScene", "SecondSelectionScene", "MainMenu", "Scene1", "MainMenu"})
        load(s);
    EXPECT_EQ(world->find("Music"), music) << "the first music object lives on";
    int musics = 0;
    // The comparison adds 1 or 0 for each object, so a second Music beside the first is counted
    // even though find would return just one of them.
    world->forEach([&](GameObject& o) { musics += o.name() == "Music"; });
    EXPECT_EQ(musics, 1);
    // The trace spans all six loads, so a single line means the music was not started again by any
    // of them.
    EXPECT_EQ(count("@sound Music"), 1) << "started once, never again";
}

TEST_F(ShellTest, SoundSwitchesAreRememberedAndOnAtFirst) {
    world->prefs().set("InitailScene", 1);
    load("MainMenu");
    // Nothing is stored until a switch is used, and the absent key counts as sound on. The key
    // records off, so the first toggle writes 1.
    EXPECT_FALSE(world->prefs().has("sound_off"));
    call("SoundSwitch", "AudioSwitch", "Toggle");
    EXPECT_EQ(world->prefs().get("sound_off"), 1);
    EXPECT_EQ(world->find("SoundSwitch")->get<UIImage>()->image.path, "sprites/ui/speaker_off.png");
    // Two toggles lead back to where the music began: off is stored first, then 0 for on.
    call("MusicSwitch", "AudioSwitch", "Toggle");
    call("MusicSwitch", "AudioSwitch", "Toggle");
    EXPECT_EQ(world->prefs().get("music_off"), 0);
}

}  // namespace
