// SPDX-License-Identifier: MIT
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <optional>

#include "platform/automation/Guide.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptHost.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSystem.h"
#include "platform/input/TouchArea.h"
#include "platform/log/Trace.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"

namespace hs {
namespace {

using Kind = ScriptCommand::Kind;

// --- parsing ---------------------------------------------------------------------

TEST(ScriptParse, BadLinesNameTheLineAndWhatIsWrong) {
    // The message is written without its "t.script:4: " prefix, which the loop adds.
    struct Case {
        const char* line;
        const char* message;
    };
    // The rows show how the parser tells forms apart. A comma makes a target a point, so "1,a" is
    // a bad point and not an object name; a leading # makes a tag, which needs a name after it. A
    // number is first read and then checked against its range, so "x" and "-1" get different
    // messages. Trailing blanks count as nothing, so "expect-not" followed by spaces lacks its
    // text. Whether an object or component exists is left to the run, not the parser.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"wait", "wait: missing seconds"},
        {"wait x", "wait: \"x\" is not a number of seconds"},
        {"wait -1", "wait: negative duration -1"},
        {"wait 1 2", "wait: unexpected \"2\" (expected \"wait S\")"},
        {"frames", "frames: missing number of frames"},
        {"frames 1.5", "frames: \"1.5\" is not a whole number"},
        {"frames -2", "frames: -2 is less than 0"},
        {"move A -0.5", "move: negative duration -0.5"},
        {"release now", "release: unexpected \"now\" (expected \"release\")"},
        {"drag A B", "drag: expected \"drag TARGET to TARGET2 [S]\""},
        {"drag A to B 0.5 1", "drag: expected \"drag TARGET to TARGET2 [S]\""},
        {"rub A B", "rub: expected \"rub TOOL over TARGET [N]\""},
        {"rub A over B 0", "rub: 0 is less than 1"},
        {"rub 1,2 over B", "rub: bad tool \"1,2\": expected an object name or #Tag"},
        {"hold A over B", "hold: missing seconds"},
        {"hold A on B 1", "hold: expected \"hold TOOL over TARGET S\""},
        {"call x", "call: expected [OBJECT.]COMPONENT.OPERATION, got \"x\""},
        {"call .poke", "call: expected [OBJECT.]COMPONENT.OPERATION, got \".poke\""},
        {"call A..poke", "call: expected [OBJECT.]COMPONENT.OPERATION, got \"A..poke\""},
        {"call Recorder.set 1.5", "call: \"1.5\" is not a whole number"},
        {"gate maybe", "gate: expected \"pass\" or \"cancel\", got \"maybe\""},
        {"gate", "gate: expected \"gate pass|cancel\""},
        {"timeout 0", "timeout: the time limit must be more than 0 s"},
        {"until", "until: missing text"},
        {"until-new", "until-new: missing text"},
        {"expect-not   ", "expect-not: missing text"},
        {"shot", "shot: missing file name"},
        {"pref key", "pref: missing value"},
        {"pref key x", "pref: \"x\" is not a whole number"},
        {"tap 1,a", "tap: bad target \"1,a\": expected X,Y in world units"},
        {"press ,2", "press: bad target \",2\": expected X,Y in world units"},
        {"tap #", "tap: bad target \"#\": expected #Tag"},
    };
    for (const auto& c : cases) {
        Script s;
        // The bad line is line 4: comments and blank lines count as lines.
        const std::string text = std::string("# a comment\n\n  wait 1\n") + c.line + "\nwait 1\n";
        EXPECT_FALSE(s.parse(text, "t.script")) << c.line;
        EXPECT_EQ(s.error(), std::string("t.script:4: ") + c.message) << c.line;
        // The good "wait 1" before the bad line must not remain either: a failed parse leaves no
        // commands, so a script cannot be run in part.
        EXPECT_TRUE(s.commands().empty()) << c.line;
    }
}

// Issue 26: a screenshot named "../../x.png" was written outside --shots; a
// 15 MB word was quoted whole; a 16 MiB script of 3.35 million lines took
// 10 s and 1.45 GB to parse.
TEST(ScriptParse, ShotNamesWordsAndLinesHaveTheirLimitsIssue26) {
    // 15 << 20 is 15728640, the byte count that two of the messages below state.
    const std::string word(15 << 20, 'w');
    // A shot name may hold neither kind of slash nor be "..", whatever the platform, since the
    // name is joined to a folder chosen elsewhere. A long word is cut to 200 bytes inside the
    // quotes, with its length after them, and the rest of the message still follows. A byte that
    // is not UTF-8 is shown as an escape.
    const struct {
        std::string line;
        std::string message;  // empty: parses
    } cases[] = {
        {"shot last.png", ""},
        {"shot ../../x.png", "shot: \"../../x.png\" is not a plain file name (no folders)"},
        {"shot sub/x.png", "shot: \"sub/x.png\" is not a plain file name (no folders)"},
        {"shot /tmp/x.png", "shot: \"/tmp/x.png\" is not a plain file name (no folders)"},
        {"shot ..", "shot: \"..\" is not a plain file name (no folders)"},
        {"shot a\\b.png", "shot: \"a\\b.png\" is not a plain file name (no folders)"},
        {word, "unknown command \"" + word.substr(0, 200) + "...\" (15728640 bytes)"},
        {"wait " + word,
         "wait: \"" + word.substr(0, 200) + "...\" (15728640 bytes) is not a number of seconds"},
        {"caf\xe9", "unknown command \"caf\\xe9\" (not UTF-8)"},
    };
    for (const auto& c : cases) {
        // Shortened so that a failure does not print a word of 15 MB.
        SCOPED_TRACE(c.line.substr(0, 40));
        Script s;
        // An empty expected message means that parsing must succeed, so one comparison covers both
        // kinds of row.
        EXPECT_EQ(s.parse(c.line + "\n", "t.script"), c.message.empty());
        EXPECT_EQ(s.error(), c.message.empty() ? "" : "t.script:1: " + c.message);
    }

    std::string lines;
    // The shortest way to a full script: each line is one command, so lines and commands can be
    // counted against the same limit.
    for (std::size_t i = 0; i < Script::kMaxLines; ++i) lines += "back\n";
    Script most;
    ASSERT_TRUE(most.parse(lines, "t.script")) << most.error();
    EXPECT_EQ(most.commands().size(), Script::kMaxLines);
    Script more;
    // The extra line is a comment. It makes no command but is still refused, so the limit counts
    // lines of text and not commands.
    EXPECT_FALSE(more.parse(lines + "# one more\n", "t.script"));
    EXPECT_EQ(more.error(), "t.script: 100001 lines, more than the 100000 a script may have");
    EXPECT_TRUE(more.commands().empty());
}

// Issue 8: "wait 1e30" overflowed the frame count and passed after one frame.
TEST(ScriptParse, DurationsOfMoreThanADayAreRefusedIssue8) {
    // The limit is 24 * 60 * 60 = 86400 s, and 86401 is the first whole number past it. 3e38 still
    // fits in a float, whose largest value is about 3.4e38, so it must be the day limit that stops
    // it and not a failure to read the number. The message repeats the number as written in the
    // script.
    const struct {
        const char* line;
        const char* message;
    } bad[] = {
        {"wait 1e30", "wait: more than a day: 1e30 s"},
        {"move A 86401", "move: more than a day: 86401 s"},
        {"drag A to B 1e10", "drag: more than a day: 1e10 s"},
        {"timeout 3e38", "timeout: more than a day: 3e38 s"},
    };
    for (const auto& c : bad) {
        Script s;
        EXPECT_FALSE(s.parse(std::string(c.line) + "\n", "t.script")) << c.line;
        EXPECT_EQ(s.error(), std::string("t.script:1: ") + c.message) << c.line;
    }
    // Exactly one day is allowed: the bound is inclusive.
    Script day;
    ASSERT_TRUE(day.parse("wait 86400\n", "t.script")) << day.error();
    EXPECT_FLOAT_EQ(day.commands().at(0).seconds, 86400);
}

// One script holds the command forms together, mixed with line endings of both kinds, tabs and
// comments. The checks below go by position, so a command put in the middle of the text shifts all
// the indexes after it.
TEST(ScriptParse, ReadsEveryCommandForm) {
    Script s;
    ASSERT_TRUE(
        s.parse("# setup\r\n"
                "\r\n"
                "\t#comment without a space\n"
                "wait 0.5\n"
                "frames 3\n"
                "press Button\n"
                "move -1.5,2\n"
                "move #Germ 1\n"
                "release\n"
                "tap PlayBtn\n"
                "drag Nail to Hand\n"
                "drag A to 1,-1 0.75\n"
                "rub Sponge over #Germ\n"
                "rub Sponge over Germ1 3\n"
                "hold Cream over Nail2 1.5\n"
                "back\n"
                "gate pass\n"
                "gate cancel\n"
                "call scene1.DustBtn\n"
                "call Hand.Left.scene1.Pick 2\n"
                "until   @scene Main  Menu  \r\n"
                "timeout 5\n"
                "expect Level 1 done\n"
                "expect-not @error x\n"
                "shot first.png\n"
                "pref music 0\n",
                "all.script"))
        << s.error();
    const auto& c = s.commands();
    ASSERT_EQ(c.size(), 23u);

    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 4);
    EXPECT_FLOAT_EQ(c[0].seconds, 0.5f);
    EXPECT_EQ(c[1].count, 3);
    EXPECT_EQ(c[2].tool.kind, ScriptTarget::Kind::Object);
    EXPECT_EQ(c[2].tool.name, "Button");
    EXPECT_EQ(c[3].tool.kind, ScriptTarget::Kind::Point);
    EXPECT_EQ(c[3].tool.point, (Vec2{-1.5f, 2}));
    // No duration was given, so this is the default of 0.25 s; a drag without one gets the same,
    // as c[7] shows.
    EXPECT_FLOAT_EQ(c[3].seconds, 0.25f);
    EXPECT_EQ(c[4].tool.kind, ScriptTarget::Kind::Tag);
    EXPECT_EQ(c[4].tool.name, "Germ");
    EXPECT_FLOAT_EQ(c[4].seconds, 1);
    EXPECT_EQ(c[5].kind, Kind::Release);
    EXPECT_EQ(c[6].kind, Kind::Tap);
    // In a drag the thing picked up is the tool and the place it goes to is the target. Commands
    // with one place, such as press, move and tap, put it in tool.
    EXPECT_EQ(c[7].tool.name, "Nail");
    EXPECT_EQ(c[7].target.name, "Hand");
    EXPECT_FLOAT_EQ(c[7].seconds, 0.25f);
    EXPECT_EQ(c[8].target.point, (Vec2{1, -1}));
    EXPECT_FLOAT_EQ(c[8].seconds, 0.75f);
    EXPECT_EQ(c[9].kind, Kind::Rub);
    // A rub without a number makes one pass. For rub, count holds the passes; for frames the
    // number of frames; for call the argument; for pref the value.
    EXPECT_EQ(c[9].count, 1);
    EXPECT_EQ(c[9].target.kind, ScriptTarget::Kind::Tag);
    EXPECT_EQ(c[10].count, 3);
    EXPECT_EQ(c[11].kind, Kind::Hold);
    EXPECT_EQ(c[11].tool.name, "Cream");
    EXPECT_FLOAT_EQ(c[11].seconds, 1.5f);
    EXPECT_EQ(c[12].kind, Kind::Back);
    EXPECT_TRUE(c[13].pass);
    EXPECT_FALSE(c[14].pass);
    EXPECT_EQ(c[15].object, "");
    EXPECT_EQ(c[15].component, "scene1");
    EXPECT_EQ(c[15].operation, "DustBtn");
    EXPECT_FALSE(c[15].hasArg);
    // The name is split from the right: the last part is the operation, the one before it the
    // component, and what remains, dots included, is the object. So Hand.Left.scene1.Pick finds
    // the object Hand.Left, and scene1.DustBtn has no object part at all.
    EXPECT_EQ(c[16].object, "Hand.Left");
    EXPECT_EQ(c[16].component, "scene1");
    EXPECT_EQ(c[16].operation, "Pick");
    // hasArg tells a call with an argument from one without, since the number in count could not
    // show that by itself.
    EXPECT_TRUE(c[16].hasArg);
    EXPECT_EQ(c[16].count, 2);
    EXPECT_EQ(c[17].kind, Kind::Until);
    // Blanks and the carriage return at both ends are dropped, but the two spaces inside are kept,
    // because the text is later compared with a line of the trace.
    EXPECT_EQ(c[17].text, "@scene Main  Menu");
    EXPECT_EQ(c[17].line, 21);
    EXPECT_FLOAT_EQ(c[18].seconds, 5);
    EXPECT_EQ(c[19].text, "Level 1 done");
    EXPECT_EQ(c[20].kind, Kind::ExpectNot);
    EXPECT_EQ(c[20].text, "@error x");
    EXPECT_EQ(c[21].text, "first.png");
    // This pref follows other commands, so it is a command in its place and not one of the initial
    // settings.
    EXPECT_EQ(c[22].kind, Kind::Pref);
    EXPECT_EQ(c[22].text, "music");
    EXPECT_EQ(c[22].count, 0);
}

// A pref counts as initial as long as no other command has come before it; comments and blank
// lines do not end that block. Here "wait 1" does, so "pref sound 0" becomes a command.
TEST(ScriptParse, PrefsAtTheTopAreInitialLaterOnesAreCommands) {
    Script s;
    ASSERT_TRUE(s.parse(
        "# prefs first\npref level2_saves 1\n\npref music -1\nwait 1\npref sound 0\n", "p.script"));
    ASSERT_EQ(s.initialPrefs().size(), 2u);
    EXPECT_EQ(s.initialPrefs()[0].key, "level2_saves");
    EXPECT_EQ(s.initialPrefs()[0].value, 1);
    EXPECT_EQ(s.initialPrefs()[0].line, 2);
    EXPECT_EQ(s.initialPrefs()[1].key, "music");
    EXPECT_EQ(s.initialPrefs()[1].value, -1);
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].kind, Kind::Wait);
    EXPECT_EQ(s.commands()[1].kind, Kind::Pref);
    EXPECT_EQ(s.commands()[1].line, 6);

    Preferences prefs;
    s.applyInitialPrefs(prefs);
    EXPECT_EQ(prefs.get("level2_saves"), 1);
    EXPECT_EQ(prefs.get("music"), -1);
    // Applying the initial prefs must not touch the later ones: sound gets its value when the run
    // reaches its command.
    EXPECT_FALSE(prefs.has("sound"));
}

TEST(ScriptParse, UnreadableFileIsAnError) {
    Script s;
    EXPECT_FALSE(s.load("/nonexistent/dir/x.script"));
    // There is no line to name when the file cannot be read, so the path is followed directly by
    // the reason.
    EXPECT_EQ(s.error(), "/nonexistent/dir/x.script: cannot read the script");
}

// --- running ---------------------------------------------------------------------

/// Records pointer calls and operations; optionally drags its object along,
/// held `grip` above the finger (it jumps there on the press).
class Recorder : public Component {
public:
    // One description for the whole program, built at the first call. It gives the operations that
    // scripts can call by name: poke takes no argument, and set takes one from 0 to 9, a range the
    // runner checks before calling.
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<Recorder>("Recorder")
                                           .op("poke", &Recorder::poke)
                                           .op("set", &Recorder::set, argFixed(0, 9));
        return t;
    }
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerDrag(const PointerEvent& e) override { note("drag", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    // The back key's flag holds for a single frame, so counting in update gives 1 for each press
    // of back; a flag that stayed on would be counted again.
    void update(float) override {
        if (world().input().backReleasedThisFrame()) ++backs;
    }
    void poke() { ++pokes; }
    void set(int v) { arg = v; }

    std::vector<std::string> calls;
    std::vector<Vec2> points;  ///< world point of each call
    std::vector<std::uint64_t> dragFrames;
    // When set, the object moves with the finger. With the default grip, a press at (-2, 0) puts
    // the object at (-2, 0.5), so a runner that assumed the object sits under the finger would
    // miss its targets.
    bool follow = false;
    Vec2 grip{0, 0.5f};
    // arg starts at -1, outside the range set accepts, so an untouched value cannot be taken for a
    // call.
    int pokes = 0, arg = -1, backs = 0;

private:
    // Shared by the three pointer calls. calls and points grow together and so stay matched by
    // index; dragFrames has entries for drags alone, and its indexes do not match the other two.
    void note(const char* what, const PointerEvent& e) {
        calls.emplace_back(what);
        points.push_back({e.worldX, e.worldY});
        if (calls.back() == "drag") dragFrames.push_back(world().frameCount());
        if (follow) gameObject().setPosition({e.worldX + grip.x, e.worldY + grip.y, 0});
    }
};

/// Counts how often a tool's tip comes within `radius` of it, and the frames
/// it stays there; may go away after some visits.
class Germ : public Component {
public:
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<Germ>("Germ");
        return t;
    }
    // Compares the tip's position with the germ's in x and y alone. A visit is counted on the
    // frame the tip enters the radius, so a second visit needs the tip to leave and come back,
    // while framesInside counts each frame within it. A tip resting inside for 30 frames is one
    // visit and 30 frames.
    void update(float) override {
        const Vec3 d = tip->position() - gameObject().position();
        const bool now = Vec2{d.x, d.y}.length() <= radius;
        if (now && !inside) ++(*visits)[gameObject().name()];
        if (now) ++(*framesInside)[gameObject().name()];
        // Must come after the visit check above, which compares this frame with the previous one.
        inside = now;
        // 0 means that the germ stays. The count is read after this frame's visit was added, so
        // with 1 it goes away in the very frame the tip first arrives.
        if (vanishAfter && (*visits)[gameObject().name()] >= vanishAfter)
            world().destroy(gameObject());
    }
    // These three pointers have no defaults that work: update dereferences them, so they must be
    // set before the first frame. The counts live outside the germ, under its name, and so can
    // still be read after it is destroyed.
    GameObject* tip = nullptr;
    std::map<std::string, int>* visits = nullptr;
    std::map<std::string, int>* framesInside = nullptr;
    float radius = 0.25f;
    int vanishAfter = 0;
    bool inside = false;
};

/// Logs a line at its n-th frame.
class Announcer : public Component {
public:
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<Announcer>("Announcer");
        return t;
    }
    // Compares for equality after counting, so the line is logged once, in the update whose number
    // is at, and not again later. frames counts this component's own updates, not the world's.
    void update(float) override {
        if (++frames == at) world().log(line);
    }
    int at = 10, frames = 0;
    std::string line = "ready now";
};

// Stands in for the program around the runner: it advances the world without drawing and notes
// what the runner asks for. Screenshots and gate answers are recorded for the tests to compare.
class FakeHost : public ScriptHost {
public:
    // Keeps a reference and does not own the world, so the world must outlive the host.
    explicit FakeHost(World& w) : w_(w) {}
    World& world() override { return w_; }
    // The fixed step of 1/60 s ties script time to frames. The frame counts in these tests depend
    // on it: 0.5 s is 30 frames and the default move of 0.25 s is 15.
    void frame() override { w_.runFrame(1.0f / 60); }
    // The path is recorded even for the one name that is made to fail, so a failed shot still
    // appears in the list.
    bool screenshot(const std::string& path) override {
        shots.push_back(path);
        return path != "fail.png";
    }
    // Answers once per showing: the flag is cleared, so a second answer without a new gate returns
    // false and records nothing.
    bool answerGate(bool pass) override {
        if (!gateShowing) return false;
        gateShowing = false;
        answers.push_back(pass);
        return true;
    }
    // A tool works with its child named Tip when it has one, otherwise with its own centre. The
    // position is read anew at each call, so it follows the tool as it moves.
    Vec3 workPoint(GameObject& tool) override {
        if (GameObject* tip = tool.findChild("Tip")) return tip->position();
        return tool.position();
    }
    // Needs a main camera, which the fixture creates, and uses the view set on the input, so that
    // the pixels match those the pointer is checked against.
    Vec2 toScreen(Vec3 p) override { return w_.mainCamera()->worldToScreen(p, w_.input().view()); }
    Vec2 objectScreen(GameObject& o) override { return toScreen(o.position()); }

    bool gateShowing = false;
    std::vector<bool> answers;
    std::vector<std::string> shots;

private:
    World& w_;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    // The types are registered before any script runs because call looks components up by their
    // registered names. The view of 1350 by 900 pixels shows 7 world units in height, 900 / 7 or
    // about 128.6 pixels per unit, and is 10.5 units wide.
    ScriptRunnerTest() {
        registerPlatformComponents(reg);
        reg.add(Recorder::type());
        reg.add(Germ::type());
        reg.add(Announcer::type());
        world.input().setView({0, 0, 1350, 900});
        world.create("Camera").add<Camera>();
    }

    /// An object with a 1x1 touch area and a recorder.
    Recorder& button(const std::string& name, Vec3 at, const std::string& tag = {}) {
        GameObject& o = world.create(name);
        o.setPosition(at);
        o.setTag(tag);
        o.add<TouchArea>();
        return o.add<Recorder>();
    }

    // Parses and runs one script with a new runner in the same world. Objects, the trace and the
    // frame count carry over from one call to the next, but settings such as the time limit do
    // not. The text of the outcome is left in message, which each call overwrites.
    int run(const std::string& text) {
        Script s;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return one.
        EXPECT_TRUE(s.parse(text, "t.script")) << s.error();
        ScriptRunner r(s, host);
        const int status = r.run();
        message = r.message();
        return status;
    }

    // The order of these members matters: the world is built from the registry and the host from
    // the world, and they are destroyed in reverse.
    ComponentRegistry reg;
    World world{reg};
    FakeHost host{world};
    std::string message;
};

TEST_F(ScriptRunnerTest, TapPressesDragsAndReleasesInOrder) {
    Recorder& b = button("Button", {1, 1, 0});
    EXPECT_EQ(run("tap Button\n"), kScriptPassed) << message;
    EXPECT_EQ(b.calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_NEAR(b.points[0].x, 1, 0.01);
    EXPECT_NEAR(b.points[0].y, 1, 0.01);
    // Two frames for three calls: the down and a first drag both come in the press frame, and the
    // up comes in the release frame.
    EXPECT_EQ(world.frameCount(), 2u);
}

TEST_F(ScriptRunnerTest, DragMovesFrameByFrame) {
    Recorder& h = button("Handle", {-2, 0, 0});
    h.follow = true;
    // With no grip the object's centre stays under the finger, so its final position can be
    // compared with the script's destination.
    h.grip = {};
    EXPECT_EQ(run("drag Handle to 2,1 0.5\n"), kScriptPassed) << message;

    // One drag in the press frame, then one in each of the 30 frames of the move.
    ASSERT_EQ(h.calls.size(), 33u);
    EXPECT_EQ(h.calls.front(), "down");
    EXPECT_EQ(h.calls.back(), "up");
    ASSERT_EQ(h.dragFrames.size(), 31u);
    // The drags must come in consecutive frames: a gap would mean a frame in which the pointer did
    // not report.
    for (std::size_t i = 1; i < h.dragFrames.size(); ++i)
        EXPECT_EQ(h.dragFrames[i], h.dragFrames[i - 1] + 1);
    // Starts at 2 because points 0 and 1, the down and the drag of the press frame, lie at the
    // same place; the up at the end is left out too. From (-2, 0) to (2, 1) in 30 frames makes
    // equal steps of 4/30 and 1/30.
    for (std::size_t i = 2; i + 1 < h.points.size(); ++i) {
        EXPECT_NEAR(h.points[i].x - h.points[i - 1].x, 4.0f / 30, 1e-3);
        EXPECT_NEAR(h.points[i].y - h.points[i - 1].y, 1.0f / 30, 1e-3);
    }
    EXPECT_NEAR(h.points.back().x, 2, 0.01);
    EXPECT_NEAR(h.points.back().y, 1, 0.01);
    EXPECT_NEAR(world.find("Handle")->position().x, 2, 0.01);
}

TEST_F(ScriptRunnerTest, PressMoveReleaseKeepsThePointerDownBetweenCommands) {
    Recorder& b = button("Button", {0, 0, 0});
    EXPECT_EQ(run("press Button\nwait 0.1\nmove 3,0\nrelease\n"), kScriptPassed) << message;
    // Press frame, 6 still frames, 15 frames of the default 0.25 s move, release.
    EXPECT_EQ(b.dragFrames.size(), 1u + 6 + 15);
    EXPECT_EQ(b.calls.back(), "up");
    EXPECT_NEAR(b.points.back().x, 3, 0.01);

    // The first press leaves the pointer down, and the runner refuses the second instead of
    // releasing silently. The script above ended with a release, so the first press here succeeds.
    EXPECT_EQ(run("press Button\npress Button\n"), kScriptFailed);
    EXPECT_EQ(message, "t.script:2: press Button: the pointer is already down (release it first)");
}

TEST_F(ScriptRunnerTest, WaitAndFramesRunWholeFrames) {
    struct Case {
        const char* script;
        std::uint64_t frames;
    };
    // Durations become frames at 60 a second, and a positive time shorter than a frame still takes
    // one whole frame: 0.001 s is 1 frame, while 0 is none.
    const Case cases[] = {
        {"wait 0.5", 30}, {"wait 0.001", 1}, {"wait 0", 0}, {"frames 7", 7}, {"frames 0", 0}};
    for (const auto& c : cases) {
        // The world is shared by the rows, so the frames are counted as a difference.
        const auto before = world.frameCount();
        EXPECT_EQ(run(c.script), kScriptPassed) << c.script;
        EXPECT_EQ(world.frameCount() - before, c.frames) << c.script;
    }
}

TEST_F(ScriptRunnerTest, UntilWaitsForTheLine) {
    world.create("Clock").add<Announcer>().at = 10;
    EXPECT_EQ(run("until ready now\nexpect ready now\n"), kScriptPassed) << message;
    // The wait ends in the frame that writes the line, and the expect after it takes no frame of
    // its own.
    EXPECT_EQ(world.frameCount(), 10u);

    // A line already there passes without a frame.
    EXPECT_EQ(run("until ready now\n"), kScriptPassed);
    EXPECT_EQ(world.frameCount(), 10u);
}

TEST_F(ScriptRunnerTest, UntilNewWaitsForALineThatComesFromNowOn) {
    // Issue 14: a hint that comes again writes the same line; until-new waits
    // for the next one, where until would pass on the first.
    world.log("ready now");
    world.create("Clock").add<Announcer>().at = 10;
    EXPECT_EQ(run("until-new ready now\n"), kScriptPassed) << message;
    EXPECT_EQ(world.frameCount(), 10u);
    // The announcer has already logged its one line and does not log again, so the earlier matches
    // in the trace must not count and the time runs out.
    EXPECT_EQ(run("timeout 0.5\nuntil-new ready now\n"), kScriptFailed);
    EXPECT_EQ(message, "t.script:2: until-new \"ready now\": not seen within 0.5 s");
}

TEST_F(ScriptRunnerTest, UntilFailsAfterTheTimeLimit) {
    EXPECT_EQ(run("# waits\ntimeout 0.5\nuntil never seen\nwait 1\n"), kScriptFailed);
    EXPECT_EQ(message, "t.script:3: until \"never seen\": not seen within 0.5 s");
    // 0.5 s at 60 frames a second. The "wait 1" after the failed command would have added 60
    // frames, so this also shows that the script stops there.
    EXPECT_EQ(world.frameCount(), 30u);

    // The 0.5 s limit belonged to the previous script. This one sets none and gets the default of
    // 30 s, which adds 30 * 60 = 1800 frames.
    EXPECT_EQ(run("until @scene MainMenu\n"), kScriptFailed);
    EXPECT_EQ(message, "t.script:1: until \"@scene MainMenu\": not seen within 30 s");
    EXPECT_EQ(world.frameCount(), 30u + 30 * 60);
}

TEST_F(ScriptRunnerTest, ExpectChecksTheTraceSoFar) {
    world.log("@scene Demo");
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // The text must equal a whole line of the trace: "@scene" alone does not match "@scene Demo".
    // Both commands look at what is there now and do not wait, so no frame runs.
    const Case cases[] = {
        {"expect @scene Demo", kScriptPassed, ""},
        {"expect @scene Other", kScriptFailed,
         "t.script:1: expect \"@scene Other\": not in the trace"},
        {"expect @scene", kScriptFailed, "t.script:1: expect \"@scene\": not in the trace"},
        {"expect-not @scene Other", kScriptPassed, ""},
        {"expect-not @scene Demo", kScriptFailed,
         "t.script:1: expect-not \"@scene Demo\": in the trace"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.status) << c.script;
        EXPECT_EQ(message, c.message) << c.script;
    }
    EXPECT_EQ(world.frameCount(), 0u);
}

TEST_F(ScriptRunnerTest, CallRunsOperationsByName) {
    Recorder& a = button("A", {-1, 0, 0});
    Recorder& b = button("B", {1, 0, 0});
    EXPECT_EQ(run("call Recorder.poke\ncall B.Recorder.poke\ncall B.Recorder.poke\ncall "
                  "Recorder.set 7\n"),
              kScriptPassed)
        << message;
    // Without an object name the call goes to the first active Recorder, which is A because it was
    // created first; the two calls naming B go to B.
    EXPECT_EQ(a.pokes, 1);
    EXPECT_EQ(b.pokes, 2);
    EXPECT_EQ(a.arg, 7);

    // The first *active* component: A's object is switched off.
    a.gameObject().setActive(false);
    EXPECT_EQ(run("call Recorder.poke\n"), kScriptPassed) << message;
    EXPECT_EQ(a.pokes, 1);
    EXPECT_EQ(b.pokes, 3);
}

TEST_F(ScriptRunnerTest, CallFailsOnWhatItCannotReach) {
    button("A", {-1, 0, 0});
    // The checks have an order. Announcer is a registered type with no component in the world, yet
    // the message is about the operation, so the operation is looked up before an object is
    // sought.
    const std::pair<const char*, const char*> cases[] = {
        {"call Nope.poke", "unknown component type \"Nope\""},
        {"call Recorder.nope", "Recorder has no operation \"nope\""},
        {"call Recorder.set", "Recorder.set needs an int argument"},
        {"call Recorder.poke 1", "Recorder.poke takes no argument"},
        {"call Recorder.set 10", "argument 10 is out of 0..9"},
        {"call C.Recorder.poke", "no active object \"C\""},
        {"call Camera.Recorder.poke", "\"Camera\" has no Recorder component"},
        {"call Announcer.poke", "Announcer has no operation \"poke\""},
    };
    for (const auto& [script, what] : cases) {
        EXPECT_EQ(run(std::string("wait 0\n") + script), kScriptFailed) << script;
        EXPECT_EQ(message, std::string("t.script:2: ") + script + ": " + what);
    }
    // A holds the world's one Recorder; once it is switched off, the type and the operation still
    // exist but there is nothing to call them on.
    world.find("A")->setActive(false);
    EXPECT_EQ(run("call Recorder.poke"), kScriptFailed);
    EXPECT_EQ(message, "t.script:1: call Recorder.poke: no active Recorder component");
}

TEST_F(ScriptRunnerTest, TargetsByTagAndByWorldPoint) {
    // The board lies under everything (earlier in the hierarchy loses a tie).
    GameObject& board = world.create("Board");
    board.add<TouchArea>().size = {20, 20};
    Recorder& onBoard = board.add<Recorder>();
    Recorder& b1 = button("B1", {-2, 0, 0}, "Btn");
    Recorder& off = button("Off", {0, 0, 0}, "Btn");
    Recorder& b2 = button("B2", {2, 0, 0}, "Btn");
    off.gameObject().setActive(false);

    // A tag target stands for each active object carrying it, so B1 and B2 are both tapped and Off
    // is passed over. The point (-1.5, 2) lies above the buttons, which reach up to y = 0.5, and
    // so lands on the board.
    EXPECT_EQ(run("tap #Btn\ntap -1.5,2\n"), kScriptPassed) << message;
    EXPECT_EQ(b1.calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(b2.calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_TRUE(off.calls.empty());
    // Just the three calls of the second tap: the taps on the buttons did not reach the board
    // lying beneath them.
    ASSERT_EQ(onBoard.calls.size(), 3u);
    EXPECT_NEAR(onBoard.points[0].x, -1.5, 0.01);
    EXPECT_NEAR(onBoard.points[0].y, 2, 0.01);

    // Resolves a target to one place: a point gets z = 0, a tag gives the first active object
    // carrying it, here B1, and an inactive object gives no place at all.
    EXPECT_EQ(scriptWorldPoint(world, {ScriptTarget::Kind::Point, "", {-1.5f, 2}, "-1.5,2"}),
              (Vec3{-1.5f, 2, 0}));
    EXPECT_EQ(scriptWorldPoint(world, {ScriptTarget::Kind::Tag, "Btn", {}, "#Btn"}),
              (Vec3{-2, 0, 0}));
    EXPECT_EQ(scriptWorldPoint(world, {ScriptTarget::Kind::Object, "B2", {}, "B2"}),
              (Vec3{2, 0, 0}));
    EXPECT_EQ(scriptWorldPoint(world, {ScriptTarget::Kind::Object, "Off", {}, "Off"}),
              std::nullopt);
}

TEST_F(ScriptRunnerTest, MissingTargetFailsWithItsLine) {
    // The pixels in the last row follow from the view: its centre is (675, 450), and 9 units at
    // 900 / 7 pixels each add about 1157, giving 1832, beyond the width of 1350.
    const std::pair<const char*, const char*> cases[] = {
        {"tap Nobody", "t.script:3: tap Nobody: no active object \"Nobody\""},
        {"drag Nobody to 1,1", "t.script:3: drag Nobody to 1,1: no active object \"Nobody\""},
        {"move #Nobody", "t.script:3: move #Nobody: no active object with tag \"Nobody\""},
        {"rub Nobody over 1,1", "t.script:3: rub Nobody over 1,1: no active object \"Nobody\""},
        {"tap 9,0", "t.script:3: tap 9,0: the point (1832, 450) px is outside the view"},
    };
    for (const auto& [script, msg] : cases) {
        EXPECT_EQ(run(std::string("wait 0.1\n\n") + script + "\nwait 1\n"), kScriptFailed)
            << script;
        EXPECT_EQ(message, msg);
    }
}

class ScriptToolTest : public ScriptRunnerTest {
protected:
    // After the press at (-2, 0) the sponge sits at (-2, 0.5) and its tip at (-1.5, 0.2), that is
    // (0.5, 0.2) from the finger. The offset before the press was (0.5, -0.3), so the runner must
    // measure the tip after pressing.
    ScriptToolTest() {
        GameObject& tool = world.create("Sponge");
        tool.setPosition({-2, 0, 0});
        tool.add<TouchArea>();
        sponge = &tool.add<Recorder>();
        sponge->follow = true;  // jumps 0.5 up on the press, so the tip ends up off the finger
        // The name matters: the host finds the work point by looking for a child called Tip.
        tip = &world.create("Tip", &tool);
        tip->setLocalPosition({0.5f, -0.3f, 0});
    }

    // Wires the new germ to the tip and to the fixture's maps before any frame can run, as its
    // update requires. The shared tag lets a script address the germs together.
    Germ& germ(const std::string& name, Vec3 at) {
        GameObject& o = world.create(name);
        o.setPosition(at);
        o.setTag("Germ");
        Germ& g = o.add<Germ>();
        g.tip = tip;
        g.visits = &visits;
        g.framesInside = &framesInside;
        return g;
    }

    Recorder* sponge = nullptr;
    GameObject* tip = nullptr;
    std::map<std::string, int> visits, framesInside;
};

TEST_F(ScriptToolTest, RubPassesTheWorkPointOverEachTargetNTimes) {
    germ("G1", {2, 1.5f, 0});
    germ("G2", {2, -1.5f, 0});
    germ("G3", {-1, -2.5f, 0});
    EXPECT_EQ(run("rub Sponge over #Germ 3\nrub Sponge over G2\n"), kScriptPassed) << message;
    // Three passes over each of the tagged germs, then one more over G2. The counts must be exact:
    // each pass has to leave the radius before the next one, and must not brush another germ on
    // the way.
    EXPECT_EQ(visits, (std::map<std::string, int>{{"G1", 3}, {"G2", 4}, {"G3", 3}}));
    EXPECT_EQ(sponge->calls.front(), "down");
    EXPECT_EQ(sponge->calls.back(), "up");
    // The runner has to let go by itself at the end of a rub; otherwise the next command that
    // presses would fail.
    EXPECT_FALSE(world.pointer().pressed());
}

TEST_F(ScriptToolTest, RubVisitsTargetsThatGoAwayWhenRubbed) {
    germ("G1", {2, 1.5f, 0}).vanishAfter = 1;
    germ("G2", {2, -1.5f, 0}).vanishAfter = 1;
    germ("G3", {-1, -2.5f, 0}).vanishAfter = 1;
    // Two passes are asked for, but each germ is gone after the first. That is not an error: the
    // runner must cope with targets that are destroyed while it is working and still reach the
    // others.
    EXPECT_EQ(run("rub Sponge over #Germ 2\n"), kScriptPassed) << message;
    EXPECT_EQ(visits, (std::map<std::string, int>{{"G1", 1}, {"G2", 1}, {"G3", 1}}));
    EXPECT_TRUE(world.findWithTag("Germ").empty());
}

TEST_F(ScriptToolTest, HoldKeepsTheWorkPointOnTheTarget) {
    germ("G1", {2, 1.5f, 0});
    germ("G2", {-1, -2.5f, 0});
    EXPECT_EQ(run("hold Sponge over #Germ 0.5\n"), kScriptPassed) << message;
    // 30 frames held still on each, plus the frame of arrival (and, on the
    // last one, the release frame).
    EXPECT_GE(framesInside["G1"], 31);
    EXPECT_LE(framesInside["G1"], 32);
    EXPECT_GE(framesInside["G2"], 31);
    EXPECT_LE(framesInside["G2"], 33);
    // One visit each shows that the tip did not slip out of the radius and back during the hold,
    // which the frame counts alone would not reveal.
    EXPECT_EQ(visits["G1"], 1);
    EXPECT_EQ(visits["G2"], 1);
    EXPECT_EQ(sponge->calls.back(), "up");
}

TEST_F(ScriptRunnerTest, BackGateShotAndPref) {
    Recorder& r = button("R", {0, 0, 0});
    EXPECT_EQ(run("back\npref volume 3\nshot menu.png\n"), kScriptPassed) << message;
    EXPECT_EQ(r.backs, 1);
    EXPECT_EQ(world.prefs().get("volume"), 3);
    EXPECT_EQ(host.shots, (std::vector<std::string>{"menu.png"}));

    EXPECT_EQ(run("shot fail.png\n"), kScriptFailed);
    EXPECT_EQ(message, "t.script:1: shot fail.png: the screenshot could not be saved");

    // No gate is showing yet, so the host returns false and the command fails; the flag set below
    // gives the next script one gate to answer.
    EXPECT_EQ(run("gate pass\n"), kScriptFailed);
    EXPECT_EQ(message, "t.script:1: gate pass: no parental gate is showing");
    host.gateShowing = true;
    const auto before = world.frameCount();
    EXPECT_EQ(run("gate cancel\n"), kScriptPassed) << message;
    EXPECT_EQ(host.answers, (std::vector<bool>{false}));
    // Answering takes one frame, so that the world can react before the next command.
    EXPECT_EQ(world.frameCount(), before + 1);
}

}  // namespace
/// A scene's next move, as a level's table would give it: none for a while
/// (the level moving by itself), then one.
class OneMove : public Component, public Guide {
public:
    static const ComponentType& type() {
        static const ComponentType t = ComponentType::make<OneMove>("OneMove");
        return t;
    }
    // Gives no move until the world reaches the frame in from, then the same move each time it is
    // asked. The value is a count since the world began, so tests set it relative to the current
    // frame.
    std::optional<NextMove> nextMove() override {
        if (world().frameCount() < from) return std::nullopt;
        return move;
    }
    NextMove move;
    std::uint64_t from = 0;
};

// `follow` does what the hint shows: it presses where the hint's finger
// presses and goes where it goes, working there as long as asked; it waits
// while there is no move, and fails when none comes within the time limit.
TEST_F(ScriptRunnerTest, FollowMakesTheNextMoveAlongItsPath) {
    // The fixture does not register this type, so the test adds it before creating the component.
    reg.add(OneMove::type());
    Recorder& brush = button("Brush", {2, -1, 0});
    auto& guide = world.create("Level").add<OneMove>();
    struct Case {
        MoveKind kind;
        const char* line;
        // Where a time is given in the command, the second number is that time in frames: 1 s is
        // 60 for the rub and 0.5 s is 30 for the hold.
        int minDrags;  // frames the finger is down after the press, at least
    } cases[] = {{MoveKind::Tap, "follow", 0},
                 {MoveKind::Drag, "follow", 30},
                 {MoveKind::Rub, "follow 1", 60 + 60},
                 {MoveKind::Hold, "follow 0.5", 60 + 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::string(" ") + moveName(c.kind));
        brush.calls.clear();
        brush.points.clear();
        guide.move.kind = c.kind;
        guide.move.press = {2, -1, 0};
        guide.move.release = guide.move.to = {-1, 0.5f, 0};
        guide.move.reach = {0.3f, 0.3f};
        // Holds the move back for 20 frames, so each case also shows that follow waits for a move
        // instead of failing at once.
        guide.from = world.frameCount() + 20;
        ASSERT_EQ(run(std::string(c.line) + "\n"), kScriptPassed) << message;
        ASSERT_GE(brush.calls.size(), 2u);
        EXPECT_EQ(brush.calls.front(), "down");
        EXPECT_NEAR(brush.points.front().x, 2, 0.02f);
        EXPECT_NEAR(brush.points.front().y, -1, 0.02f);
        EXPECT_EQ(brush.calls.back(), "up");
        // Two calls are taken off, the down and the up, which leaves the drags.
        EXPECT_GE(int(brush.calls.size()) - 2, c.minDrags);
        const Vec2 end = brush.points.back();
        if (c.kind == MoveKind::Rub) {
            // The strokes go to and fro across the place around its middle.
            float lo = 9, hi = -9;
            for (const Vec2& p : brush.points) {
                lo = std::min(lo, p.x);
                hi = std::max(hi, p.x);
            }
            // The place is centred on x = -1 with a reach of 0.3. The finger comes from x = 2, so
            // just going to the middle would not pass -1.2; the strokes must cross to the far
            // side.
            EXPECT_LT(lo, -1.2f);
            EXPECT_NEAR(end.x, -1, 0.3f);
        } else if (c.kind != MoveKind::Tap) {
            EXPECT_NEAR(end.x, -1, 0.02f);
            EXPECT_NEAR(end.y, 0.5f, 0.02f);
        }
    }
    // Move after move until a line comes.
    auto& announcer = world.create("Announcer").add<Announcer>();
    // Counted from the announcer's own first update, so the line comes 150 frames, 2.5 s, after
    // this point however many frames have already run. That leaves time for more than one drag.
    announcer.at = 150;
    announcer.line = "enough";
    guide.move.kind = MoveKind::Drag;
    guide.from = 0;
    brush.calls.clear();
    ASSERT_EQ(run("follow until enough\n"), kScriptPassed) << message;
    EXPECT_GE(std::count(brush.calls.begin(), brush.calls.end(), "down"), 2);
    // While the next move is the one named: a move of another kind ends it.
    guide.move.name = "Brush";
    brush.calls.clear();
    ASSERT_EQ(run("follow while tap Brush\n"), kScriptPassed) << message;
    // The guide offers a drag while the script names a tap, so the command ends at once and
    // successfully, without pressing.
    EXPECT_TRUE(brush.calls.empty());
    // Far beyond the 30 frames the time limit allows, so the guide has no move to give while the
    // command waits.
    guide.from = world.frameCount() + 1000000;
    EXPECT_EQ(run("timeout 0.5\nfollow\n"), kScriptFailed);
    EXPECT_NE(message.find("no next move within 0.5 s"), std::string::npos) << message;
}

TEST(ScriptParse, FollowTakesItsSecondsOrTheLineItFollowsUntil) {
    Script s;
    ASSERT_TRUE(s.parse("follow\nfollow 2.5\nfollow until @step 1 2 a row\n", "t.script"))
        << s.error();
    EXPECT_EQ(s.commands()[0].kind, ScriptCommand::Kind::Follow);
    EXPECT_EQ(s.commands()[1].seconds, 2.5f);
    // The text runs to the end of the line, spaces and numbers included, just as for until.
    EXPECT_EQ(s.commands()[2].text, "@step 1 2 a row");
    EXPECT_FALSE(s.parse("follow until\n", "t.script"));
    ASSERT_TRUE(s.parse("follow while rub Brush\n", "t.script")) << s.error();
    // The while form is marked by pass, the field gate uses for its answer, and keeps the kind and
    // name of the move together in text.
    EXPECT_TRUE(s.commands()[0].pass);
    EXPECT_EQ(s.commands()[0].text, "rub Brush");
    // A lone word that is neither a number nor until or while is refused, so a move cannot be
    // named without saying while.
    EXPECT_FALSE(s.parse("follow Brush\n", "t.script"));
    EXPECT_NE(s.error().find("follow"), std::string::npos) << s.error();
    EXPECT_FALSE(s.parse("follow 1 2\n", "t.script"));
}

}  // namespace hs
