// SPDX-License-Identifier: MIT
// The runner of a level's table on a small level of its own: rows in order
// with their verbs, verbs that take time, reports out of turn, the tool out
// of the child's hand, a level taken in any order, and the pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "shell/DragBase.h"
#include "shell/Level.h"
#include "shell/LevelVerbs.h"

using namespace hs;
using shell::Row;
using shell::Then;
using shell::Verb;

namespace {

// Plays small tables of rows on a real World and checks what the level's runner does with them.
// The fixture makes a level, three buttons and a few bare objects; play() hands the table over,
// and a test then acts as the child by calling open() and complete(). What happened is read back
// from three places: the notes the verbs write, the `@step` lines of the world's trace, and the
// state of buttons and tools. Rows move on inside those calls, so frames are run just to start a
// table and to let pulses move.
constexpr float kDt = 1.0f / 60;

/// A level with no scene of its own: it writes what its verbs do, and keeps
/// the continuation of its one verb that takes time until the test calls it.
class TestLevel : public shell::Level {
public:
    // One function-local static, so registry() and later callers get the same type object, not a
    // new one each time.
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<TestLevel>("TestLevel");
        return t;
    }
    // The 7 comes back as the first number of a trace line, `@step 7 1 first`. The level starts
    // with no rows; play() brings them.
    TestLevel() : Level(7, {}) {}
    // Adds a drag only where there is none, so a tool offered again keeps the one it has.
    void attachDrag(GameObject& o) override {
        if (!o.get<shell::DragBase>()) o.add<shell::DragBase>();
    }
    std::vector<std::string> notes;
    // Holds one continuation: a second hold() overwrites the first, so a test must take it before
    // the next one is reached.
    Then held;
};

// Calls `then` before it returns, so the verbs after it run within the same call, with no frame
// between. The text is captured by value because the verb outlives this call. The cast needs the
// table to be played on a TestLevel.
Verb note(std::string what) {
    return {[what](shell::Level& l, const Then& then) {
        static_cast<TestLevel&>(l).notes.push_back(what);
        then();
    }};
}

// Takes time: goes on only when the test calls the level's `held`.
Verb hold() {
    return {[](shell::Level& l, const Then& then) { static_cast<TestLevel&>(l).held = then; }};
}

const ComponentRegistry& registry() {
    static const ComponentRegistry r = [] {
        ComponentRegistry reg;
        registerPlatformComponents(reg);
        game::registerComponents(reg);
        reg.add(TestLevel::type());
        return reg;
    }();
    return r;
}

class LevelRunnerTest : public ::testing::Test {
protected:
    // The buttons start switched off, so one found on later was switched on by the runner or by
    // the test itself.
    void SetUp() override {
        world = std::make_unique<World>(registry());
        for (const char* name : {"BtnA", "BtnB", "Done"}) {
            GameObject& b = world->create(name);
            b.add<Button>().setInteractable(false);
        }
        for (const char* name : {"ToolA", "ToolB", "Spot"}) world->create(name);
        level = &world->create("Level").add<TestLevel>();
    }
    // The rows are kept in the fixture because the list a test passes in is a temporary that ends
    // with the call. In the default order one frame is run, after which the first row has started.
    void play(const std::vector<Row>& rows, shell::LevelRunner::Order order = {}) {
        table = rows;
        if (order == shell::LevelRunner::Order::Free) {
            // A free level is made with its order; a new object holds one.
            level = nullptr;
            // A second runner with the number 8, so its trace lines read `@step 8 ...`. It is
            // started directly, without a frame, and `level` stays null: a free test must talk to
            // `*free`.
            free = std::make_unique<shell::LevelRunner>(world->create("Free").add<TestLevel>(), 8,
                                                        table, order);
            free->start();
            return;
        }
        level->runner().use(table);
        world->runFrame(kDt);
    }
    // rfind with position 0 looks at the very start of the line, so this is a "begins with" test.
    // The order of the trace is kept.
    std::vector<std::string> steps() const {
        std::vector<std::string> out;
        for (const auto& l : world->trace().lines())
            if (l.rfind("@step ", 0) == 0) out.push_back(l);
        return out;
    }
    // The name must be of a button that find() still gives: a done button that has been put away
    // comes back null and would be dereferenced here.
    bool buttonOn(const char* name) const {
        return world->find(name)->get<Button>()->isInteractable();
    }

    // Declared before `free` on purpose of order: members are destroyed last to first, so the
    // runner goes before the table and the world whose level it was made with.
    std::unique_ptr<World> world;
    TestLevel* level = nullptr;
    std::vector<Row> table;
    std::unique_ptr<shell::LevelRunner> free;
};

TEST_F(LevelRunnerTest, PlaysItsRowsInOrderWithTheirVerbs) {
    play({{.what = "first",
           .opens = "BtnA",
           .tool = "ToolA",
           .move = shell::Move::Rub,
           .place = {"Spot"},
           .starts = {note("first starts")},
           .opened = {note("first opened")},
           .ends = {note("first ends")}},
          {.what = "second",
           .opens = "BtnB",
           .tool = "ToolB",
           .starts = {note("second starts")},
           .ends = {note("second ends")}},
          {.what = "the end", .done = "Done"}});
    // A step line is the level's number, the row's place counted from 1, and its `what`.
    EXPECT_EQ(steps(), std::vector<std::string>{"@step 7 1 first"});
    EXPECT_EQ(level->notes, std::vector<std::string>{"first starts"});
    EXPECT_TRUE(buttonOn("BtnA"));
    EXPECT_FALSE(buttonOn("BtnB"));

    // Out of turn: another row's button or tool changes nothing.
    EXPECT_FALSE(level->open("BtnB"));
    EXPECT_FALSE(level->complete("ToolB"));
    EXPECT_TRUE(level->open("BtnA"));
    EXPECT_FALSE(buttonOn("BtnA"));
    EXPECT_FALSE(level->open("BtnA")) << "once";
    // One report carries the level across the border of two rows: the first row's ends run, then
    // the second row's starts, before complete() returns.
    EXPECT_TRUE(level->complete("ToolA"));
    EXPECT_EQ(level->notes, (std::vector<std::string>{"first starts", "first opened", "first ends",
                                                      "second starts"}));
    EXPECT_EQ(steps(), (std::vector<std::string>{"@step 7 1 first", "@step 7 2 second"}));
    EXPECT_TRUE(buttonOn("BtnB"));
    EXPECT_FALSE(level->complete("ToolA")) << "a row is done once";
    EXPECT_TRUE(level->complete("ToolB")) << "done before it was opened: it still counts";
    EXPECT_EQ(level->runner().current()->what, "the end");
    EXPECT_EQ(steps().size(), 3u);
}

TEST_F(LevelRunnerTest, AVerbThatTakesTimeHoldsTheRestOfItsRowBack) {
    play({{.what = "first", .tool = "ToolA", .ends = {note("done"), hold(), note("after")}},
          {.what = "second", .tool = "ToolB", .starts = {hold(), note("second ready")}},
          {.what = "the end"}});
    ASSERT_TRUE(level->complete("ToolA"));
    EXPECT_EQ(level->notes, std::vector<std::string>{"done"});
    // The row stays current while its ends are held, but it no longer waits, so a second report of
    // ToolA is refused and its ends cannot run twice.
    EXPECT_EQ(level->runner().current()->what, "first") << "until its end is over";
    EXPECT_FALSE(level->runner().waiting());
    EXPECT_FALSE(level->complete("ToolA"));
    EXPECT_FALSE(level->nextMove().has_value()) << "no move while the level moves itself";
    // Called through a copy: going on reaches the second row's hold(), which assigns `held` while
    // this continuation is still running.
    Then go = level->held;
    go();
    EXPECT_EQ(level->notes, (std::vector<std::string>{"done", "after"}));
    EXPECT_EQ(level->runner().current()->what, "second");
    EXPECT_FALSE(level->runner().waiting()) << "its start takes time too";
    go = level->held;
    go();
    EXPECT_TRUE(level->runner().waiting());
    EXPECT_EQ(level->notes.back(), "second ready");
}

// A row that asks nothing of the child is the level's own step: it is over
// as soon as its start is.
TEST_F(LevelRunnerTest, ARowWithoutAMoveEndsByItself) {
    play({{.what = "grind", .starts = {hold()}, .ends = {note("ground")}},
          {.what = "then", .tool = "ToolA"},
          {.what = "the end", .done = "Done"}});
    EXPECT_EQ(level->runner().current()->what, "grind");
    EXPECT_FALSE(level->complete("")) << "nothing to report";
    Then go = level->held;
    // The grind's start is over here, and with nothing to wait for, its ends and the step to the
    // next row follow in this same call.
    go();
    EXPECT_EQ(level->notes, std::vector<std::string>{"ground"});
    EXPECT_EQ(level->runner().current()->what, "then");
    EXPECT_TRUE(level->runner().waiting());
}

TEST_F(LevelRunnerTest, TheNextMoveIsTheCurrentRowsOnceItsToolIsReady) {
    play({{.what = "rub it",
           .opens = "BtnA",
           .tool = "ToolA",
           .move = shell::Move::Rub,
           .place = {"Spot"},
           .opened = {shell::offer("ToolA")}},
          {.what = "the end", .done = "Done"}});
    // The spot is moved after the row has started and the move still points at it, so the target
    // is not fixed at the row's start.
    world->find("Spot")->setPosition({1, 2, 0});
    auto m = level->nextMove();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->kind, MoveKind::Tap);
    EXPECT_EQ(m->name, "BtnA");
    level->open("BtnA");
    m = level->nextMove();
    ASSERT_TRUE(m.has_value()) << "offered: it can be dragged at once";
    EXPECT_EQ(m->kind, MoveKind::Rub);
    EXPECT_EQ(m->name, "ToolA");
    EXPECT_FLOAT_EQ(m->to.y, 2);
    level->complete("ToolA");
    EXPECT_FALSE(level->nextMove().has_value()) << "the done button does not show yet";
    world->find("Done")->get<Button>()->setInteractable(true);
    m = level->nextMove();
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->name, "Done");
}

TEST_F(LevelRunnerTest, ARowDoneTakesItsToolOutOfTheHandAndHidesItsDoneButton) {
    GameObject& tool = *world->find("ToolA");
    // A rest scale other than 1 tells a return to the tool's own rest from a plain reset to 1.
    tool.setLocalScale({0.5f, 0.5f, 1});
    play(
        {{.what = "wash", .tool = "ToolA", .done = "Done", .starts = {shell::offer("ToolA", 0.6f)}},
         {.what = "the end"}});
    ASSERT_NE(tool.get<shell::DragBase>(), nullptr);
    for (int i = 0; i < 10; ++i) world->runFrame(kDt);
    EXPECT_GT(tool.localScale().x, 0.5f) << "it pulses";
    // The row names both a tool and a done button; here the button's name ends it, and the tool is
    // let go all the same.
    EXPECT_TRUE(level->complete("Done"));
    EXPECT_EQ(tool.get<shell::DragBase>(), nullptr);
    EXPECT_FALSE(world->find("Done")) << "the done button goes";
    for (int i = 0; i < 40; ++i) world->runFrame(kDt);
    EXPECT_FLOAT_EQ(tool.localScale().x, 0.5f) << "its pulse stopped at its rest";
    EXPECT_FLOAT_EQ(tool.localScale().z, 1);
}

// A new pulse replaces the old one from the rest scale: a tool that comes
// back pulses as it did the first time, not on top of its old pulse.
TEST_F(LevelRunnerTest, OnePulseATimeFromTheRestScale) {
    play({{.what = "the end"}});
    GameObject& tool = *world->find("ToolA");
    // Runs 90 frames, 1.5 seconds, and gives the smallest and largest x scale seen. The start
    // values 9 and 0 lie outside the pulse, so the first frame replaces both.
    auto range = [&] {
        float lo = 9, hi = 0;
        for (int i = 0; i < 90; ++i) {
            world->runFrame(kDt);
            lo = std::min(lo, tool.localScale().x);
            hi = std::max(hi, tool.localScale().x);
            EXPECT_FLOAT_EQ(tool.localScale().z, 1) << "the depth scale stays";
        }
        return std::pair{lo, hi};
    };
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        // Waits 0, 7 and then 14 more frames, so the old pulse is caught at different points. Were
        // the scale of that moment taken for the rest, the range would drift away from 1.0 to 1.2.
        for (int i = 0; i < 7 * visit; ++i) world->runFrame(kDt);  // caught mid-pulse
        level->pulse(tool, 1.2f);
        const auto [lo, hi] = range();
        EXPECT_NEAR(lo, 1.0f, 0.02f);
        EXPECT_NEAR(hi, 1.2f, 0.02f);
    }
    level->stopPulse(tool);
    world->runFrame(kDt);
    EXPECT_FLOAT_EQ(tool.localScale().x, 1);
}

TEST_F(LevelRunnerTest, ALevelTheChildRoamsTakesItsRowsInAnyOrderAndEndsOnce) {
    play({{.what = "first", .opens = "BtnA"},
          {.what = "extra", .opens = "BtnB", .optional = true},
          {.what = "second", .tool = "ToolB"},
          {.what = "the end", .starts = {note("the end")}}},
         shell::LevelRunner::Order::Free);
    auto& runner = *free;
    auto& notes = static_cast<TestLevel&>(*world->find("Free")->get<TestLevel>()).notes;
    EXPECT_EQ(runner.current()->what, "first");
    // The third row is done before the first; the current row is still the earliest required one
    // left.
    EXPECT_TRUE(runner.complete("ToolB"));
    EXPECT_EQ(runner.current()->what, "first") << "still the first one to do";
    EXPECT_FALSE(runner.complete("ToolB")) << "once";
    EXPECT_TRUE(runner.complete("BtnA"));
    EXPECT_EQ(runner.current()->what, "the end") << "the optional row is not waited for";
    EXPECT_EQ(notes, std::vector<std::string>{"the end"});
    EXPECT_TRUE(runner.complete("BtnB")) << "the optional row after the end";
    EXPECT_EQ(notes, std::vector<std::string>{"the end"}) << "the end comes once";
    // The end is numbered 4 for its place in the table, not as the second step announced. Rows
    // finished out of turn leave no line of their own.
    EXPECT_EQ(steps(), (std::vector<std::string>{"@step 8 1 first", "@step 8 4 the end"}));
}

}  // namespace
