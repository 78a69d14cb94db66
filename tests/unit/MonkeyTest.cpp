// SPDX-License-Identifier: MIT
// Random play: the same seed plays the same game, presses stay in the view
// and find what can be touched, and the run's checks catch what they are for.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/automation/Guide.h"
#include "platform/automation/Monkey.h"
#include "platform/automation/MonkeyChecks.h"
#include "platform/automation/ScriptHost.h"
#include "platform/input/Input.h"
#include "platform/input/TouchArea.h"
#include "platform/log/Trace.h"
#include "platform/render/Camera.h"

namespace hs {
namespace {

using test::Recorder;

/// The game view inside a 1350x900 window, with bars on every side.
constexpr PixelRect kView{75, 50, 1200, 800};

// Drives a world without a window or renderer, one fixed step per frame, and turns down
// screenshots and gate answers. It keeps only a reference, so the world must outlive it.
class MonkeyHost : public ScriptHost {
public:
    explicit MonkeyHost(World& w) : w_(w) {}
    World& world() override { return w_; }
    // The step is constant rather than measured from a clock; real elapsed time would differ
    // between runs and two plays of one seed could drift apart.
    void frame() override { w_.runFrame(1.0f / 60); }
    bool screenshot(const std::string&) override { return false; }
    bool answerGate(bool) override { return false; }
    Vec3 workPoint(GameObject& tool) override { return tool.position(); }
    // Goes through the main camera and the view held by the input, so the result is in window
    // pixels with the 75 and 50 pixel bars included. The camera pointer is used unchecked: a world
    // needs its camera before anything is aimed.
    Vec2 toScreen(Vec3 p) override { return w_.mainCamera()->worldToScreen(p, w_.input().view()); }
    Vec2 objectScreen(GameObject& o) override { return toScreen(o.position()); }

private:
    World& w_;
};

/// Creates an object every frame: a leak as random play should find it.
class Spawner : public Component {
public:
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<Spawner>("Spawner");
        return t;
    }
    // Nothing destroys these objects, so the count rises by one with each update and never levels
    // off.
    void update(float) override { world().create("Leak"); }
};

/// A world with a camera and three small touch areas, one of them inactive.
struct Playground {
    // Must stay declared before `host`: members are initialised in this order, and `host` binds to
    // `*world`.
    std::unique_ptr<World> world = test::makeWorld();
    MonkeyHost host{*world};
    Playground() {
        world->input().setView(kView);
        world->create("Camera").add<Camera>();
        // Only the first element names `std::pair`; the list takes its element type from it and
        // the other braces convert to that type.
        for (const auto& [name, x] : {std::pair{"Left", -3.f}, {"Right", 3.f}, {"Hidden", 0.f}}) {
            GameObject& o = world->create(name);
            o.setPosition({x, 1, 0});
            o.add<TouchArea>().size = {0.4f, 0.4f};
            o.add<Recorder>();
        }
        // It sits at x = 0 between the two live areas and has the same components, so being
        // inactive is all that sets it apart from them.
        world->find("Hidden")->setActive(false);
    }
};

// Holds copies of all that one run produced, so that runs can be compared after their worlds are
// gone.
struct Played {
    std::vector<std::string> actions;
    std::vector<Monkey::Event> events;
    std::vector<std::string> journal;
};

// Builds a new playground for each call, so a run depends on its seed and length and not on the
// play before it.
Played play(unsigned seed, int frames) {
    Playground p;
    Monkey monkey(p.host, seed);
    Played out;
    // Both hooks are set before the first frame; otherwise early actions and events would be
    // missing from the record.
    monkey.onAction = [&](const std::string& a) { out.actions.push_back(a); };
    monkey.onEvent = [&](const Monkey::Event& e) { out.events.push_back(e); };
    for (int i = 0; i < frames; ++i) monkey.frame();
    EXPECT_EQ(monkey.frames(), frames);
    // The monkey's own counter is held against the calls received, so an event reported twice or
    // not at all shows up here.
    EXPECT_EQ(monkey.events(), long(out.events.size()));
    out.journal = test::journal();
    return out;
}

// Coordinates are compared exactly, without a tolerance: the same seed has to repeat the very same
// positions. The size check comes first and keeps `b[i]` in range.
bool sameEvents(const std::vector<Monkey::Event>& a, const std::vector<Monkey::Event>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].finger != b[i].finger || a[i].px.x != b[i].px.x ||
            a[i].px.y != b[i].px.y)
            return false;
    return true;
}

TEST(Monkey, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    const Played a = play(7, 1200), b = play(7, 1200), c = play(8, 1200);
    // Two empty lists would be equal, so without this a monkey that did nothing would pass the
    // comparisons below.
    ASSERT_FALSE(a.actions.empty());
    EXPECT_EQ(a.actions, b.actions);
    EXPECT_TRUE(sameEvents(a.events, b.events));
    EXPECT_EQ(a.journal, b.journal);  // the game heard the same presses
    EXPECT_NE(a.actions, c.actions);
}

TEST(Monkey, PlaysEveryKindOfActionAndPressesOnlyInTheView) {
    const Played p = play(3, 12000);
    std::set<std::string> kinds;
    // The kind is the first word. For an action of one word, `find` gives npos and `substr` keeps
    // the whole string.
    for (const std::string& a : p.actions) kinds.insert(a.substr(0, a.find(' ')));
    for (const char* k : {"tap", "drag", "rub", "2", "3", "back", "wait"})
        EXPECT_TRUE(kinds.count(k)) << "no " << k << " in " << p.actions.size() << " actions";

    std::set<int> down;  // fingers held: every press ends with its release
    int backs = 0;
    for (const Monkey::Event& e : p.events) {
        // Back events are counted and skipped, since the view and finger rules below are for
        // presses.
        if (e.kind == Monkey::Event::Kind::Back) {
            ++backs;
            continue;
        }
        EXPECT_TRUE(kView.contains(e.px)) << e.px.x << "," << e.px.y;
        EXPECT_GE(e.finger, 1);
        EXPECT_LE(e.finger, 3);
        // `insert` reports false when the finger is already down, and `erase` below returns 1 only
        // for a held finger, so a double press or a stray release fails.
        if (e.kind == Monkey::Event::Kind::Down) EXPECT_TRUE(down.insert(e.finger).second);
        if (e.kind == Monkey::Event::Kind::Move) EXPECT_TRUE(down.count(e.finger));
        if (e.kind == Monkey::Event::Kind::Up) EXPECT_EQ(down.erase(e.finger), 1u);
    }
    // The back key stays rare: about one action in fifty.
    EXPECT_GT(backs, 0);
    // The bound is looser than the usual rate, to leave room for chance: 300 actions would give
    // about 6 backs, and up to 19 pass (19 * 15 = 285).
    EXPECT_LT(backs * 15, int(p.actions.size()));
}

TEST(Monkey, AimedPressesFindTheSmallTouchAreasButNotInactiveOnes) {
    const Played p = play(5, 3000);
    int left = 0, right = 0, hidden = 0;
    for (const std::string& line : p.journal) {
        left += line == "Left:press";
        right += line == "Right:press";
        hidden += line == "Hidden:press";
    }
    // Each area is 0.4 x 0.4 units of a 10.5 x 7 view: random points alone
    // would hit it about once in 450 presses.
    EXPECT_GE(left, 20);
    // By chance alone 20 hits would take some 9000 presses, far beyond what 3000 frames hold, so
    // reaching this on both sides shows real aiming.
    EXPECT_GE(right, 20);
    EXPECT_EQ(hidden, 0);
    // The journal shows only presses that arrived; this also rules out that the monkey chose the
    // inactive area as a target.
    for (const std::string& a : p.actions) EXPECT_EQ(a.find("(Hidden)"), std::string::npos) << a;
}

// --- checks ---------------------------------------------------------------------

TEST(MonkeyChecks, TraceLinesThatFailOrPass) {
    struct Case {
        std::vector<const char*> lines;
        const char* failure;  // a part of the one failure, or nullptr: the run is fine
    };
    // The passing rows mark the limits of the rule: a switch such as sound_off may fall, a first
    // value of 0 is no fall, and each key is compared with its own past only.
    const Case cases[] = {
        {{"plain log line", "@sound task3", "@pref sound_off=1", "@pref sound_off=0"}, nullptr},
        {{"@error scene \"Nowhere\" not found"}, "error line: @error scene \"Nowhere\" not found"},
        {{"@pref level2_saves=1", "@pref level2_saves=0"},
         "progress went back: level2_saves 1 -> 0"},
        {{"@pref level3_saves=1", "@pref level3_saves=1", "@pref level3_saves=0"},
         "progress went back: level3_saves 1 -> 0"},
        {{"@pref level2_saves=0", "@pref level2_saves=1"}, nullptr},
        {{"@pref level2_saves=1", "@pref level3_saves=0"}, nullptr},
    };
    for (const Case& c : cases) {
        // A new world and new checks for each case, or a value remembered from one row would count
        // as progress lost in the next.
        auto world = test::makeWorld();
        MonkeyChecks checks(*world);
        for (const char* line : c.lines) {
            world->trace().line(line);
            // Runs after each single line, so that the values arrive in separate frames, as they
            // would in play.
            checks.afterFrame();
        }
        const auto failures = checks.failures();
        if (!c.failure) {
            EXPECT_TRUE(failures.empty()) << c.lines.front() << ": " << failures.front();
        } else {
            // Exactly one failure: a value seen twice before it falls must not be reported twice.
            // It is an ASSERT because the next line reads `failures[0]`.
            ASSERT_EQ(failures.size(), 1u) << c.failure;
            EXPECT_NE(failures[0].find(c.failure), std::string::npos) << failures[0];
        }
    }
}

TEST(MonkeyChecks, AnErrorBeforeTheFirstFrameCountsToo) {
    auto world = test::makeWorld();
    world->error("a sound file is damaged");
    // Made after the error was logged and asked without any `afterFrame`, so the checks have to
    // take in what the trace already holds.
    MonkeyChecks checks(*world);
    EXPECT_FALSE(checks.ok());
}

TEST(MonkeyChecks, CatchAnObjectEveryFrameButNotASteadyScene) {
    // Both runs use the same seed and scene, so the spawner is the only difference and the steady
    // run shows that ordinary play raises no alarm.
    for (bool leak : {false, true}) {
        Playground p;
        if (leak) p.world->create("Spawner").add<Spawner>();
        Monkey monkey(p.host, 1);
        MonkeyChecks checks(*p.world);
        for (int i = 0; i < 600; ++i) {
            monkey.frame();
            checks.afterFrame();
        }
        EXPECT_EQ(checks.ok(), !leak) << checks.summary();
        if (leak) EXPECT_NE(checks.failures()[0].find("grew from"), std::string::npos);
    }
}

TEST(MonkeyChecks, CatchObjectsLeftBehindAcrossVisitsOfAScene) {
    // A scene whose objects stay after each load: every visit starts with more.
    auto world = test::makeWorld();
    MonkeyChecks checks(*world);
    for (int visit = 0; visit < 3; ++visit) {
        world->trace().line("@scene Room");
        checks.afterFrame();
        // Added after the check, so each batch is first seen at the next visit: the second starts
        // with 300 objects more than the first, the third with 600 more.
        for (int i = 0; i < 300; ++i) world->create("Left behind");
    }
    ASSERT_FALSE(checks.ok());
    EXPECT_NE(checks.failures()[0].find("Room starts with"), std::string::npos)
        << checks.failures()[0];
    // Loading the same scene again counts as a change too.
    EXPECT_EQ(checks.sceneChanges(), 3);
}

/// A level whose next move never comes about (or, with `none`, has none to make).
class StuckGuide : public Component, public Guide {
public:
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<StuckGuide>("StuckGuide");
        return t;
    }
    // Gives the same name and step on every call, so seen from outside the game never moves on.
    std::optional<NextMove> nextMove() override {
        if (none) return std::nullopt;
        NextMove m;
        m.name = "NailDustBtn";
        m.step = 0;
        return m;
    }
    bool none = false;
};

TEST(MonkeyChecks, GuidedPlayThatMakesNoProgressInALevelFailsIssue14) {
    struct Case {
        const char* what;
        const char* scene;
        bool none;
        // The sign picks the kind of progress and the size gives the interval: 30 writes a sound
        // line every 30 seconds, -30 a step line just as often.
        float praiseEvery;  // seconds, 0: never; below 0: a row starts instead
        bool fails;
    };
    const Case cases[] = {
        {"a level stuck on a move", "Scene1", false, 0, true},
        {"praise now and then", "Scene2", false, 30, false},
        {"a row of the table now and then", "Scene1", false, -30, false},
        {"no move to make (the level's end)", "Scene3", true, 0, false},
        {"not a level", "SecondSelectionScene", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = test::makeWorld();
        world->create("Level").add<StuckGuide>().none = c.none;
        MonkeyChecks checks(*world);
        checks.watchProgress(true);
        world->trace().line(std::string("@scene ") + c.scene);
        float sincePraise = 0;
        // 3720 frames are 62 seconds of game time. Progress every 30 seconds passes and none in 62
        // fails, so the limit for standing still has to lie between the two.
        for (int i = 0; i < 62 * 60; ++i) {
            world->runFrame(1.0f / 60);
            sincePraise += 1.0f / 60;
            if (c.praiseEvery != 0 && sincePraise >= std::abs(c.praiseEvery)) {
                world->trace().line(c.praiseEvery > 0 ? "@sound task2" : "@step 1 3 a row");
                sincePraise = 0;
            }
            // Comes after the trace line, so progress made in a frame is seen in that same frame.
            checks.afterFrame();
        }
        EXPECT_EQ(!checks.ok(), c.fails) << checks.summary();
        if (c.fails)
            EXPECT_NE(checks.failures()[0].find("no progress in Scene1"), std::string::npos);
    }
}

TEST(MonkeyChecks, CountLevelsPlayedToTheirEnd) {
    auto world = test::makeWorld();
    MonkeyChecks checks(*world);
    // Rows 3 9 and 2 9 share a number but only the first is an end, so the word decides and not
    // the row. Scene2 is left unfinished and must not be listed.
    for (const char* line : {"@scene Scene1", "@step 1 25 towel, third", "@step 1 26 end",
                             "@scene SecondSelectionScene", "@scene Scene3", "@step 3 9 end",
                             "@step 3 9 end", "@scene Scene2", "@step 2 9 bandage"}) {
        world->trace().line(line);
        checks.afterFrame();
    }
    EXPECT_EQ(checks.levelEnds(), (std::vector<std::string>{"Scene1", "Scene3"}))
        << "a visit reaches its end once";
    EXPECT_NE(checks.summary().find("ends=Scene1,Scene3"), std::string::npos) << checks.summary();
}

}  // namespace
}  // namespace hs
