// SPDX-License-Identifier: MIT
#include "platform/automation/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/automation/Guide.h"
#include "platform/automation/ScriptHost.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Trace.h"
#include "platform/prefs/Preferences.h"

namespace hs {

namespace {

using Kind = ScriptCommand::Kind;

/// What went wrong in a command; caught in runCommand, which adds FILE:LINE.
struct Failed {
    std::string what;
};

/// The host was asked to stop (a signal): the script ends where it is.
struct Stopped {};

// Does not return, which is why callers can use a pointer right after "if (!o) fail(...)".
[[noreturn]] void fail(std::string what) {
    throw Failed{std::move(what)};
}

std::string inQuotes(std::string_view s) {
    return quote(s);
}

std::string secondsText(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", double(s));
    return buf;
}

// Any positive time gives at least one frame: at 60 a second 0.25 s is 15 frames, and 0.001 s
// rounds to 0 but still runs 1.
int framesFor(float seconds) {
    if (seconds <= 0) return 0;
    return std::max(1, int(std::lround(seconds * ScriptRunner::kFramesPerSecond)));
}

/// The command as messages name it: text commands with their text in quotes.
std::string label(const ScriptCommand& cmd) {
    switch (cmd.kind) {
        case Kind::Until:
            return "until " + inQuotes(cmd.text);
        case Kind::UntilNew:
            return "until-new " + inQuotes(cmd.text);
        case Kind::Expect:
            return "expect " + inQuotes(cmd.text);
        case Kind::ExpectNot:
            return "expect-not " + inQuotes(cmd.text);
        default:
            return clipped(cmd.source);
    }
}

}  // namespace

// Unlike screenOf, reports a missing object as nullopt instead of failing the command. A tag gives
// its first object's position; a point lies at z 0.
std::optional<Vec3> scriptWorldPoint(World& world, const ScriptTarget& target) {
    switch (target.kind) {
        case ScriptTarget::Kind::Point:
            return Vec3{target.point.x, target.point.y, 0};
        case ScriptTarget::Kind::Object:
            if (GameObject* o = world.find(target.name)) return o->position();
            return std::nullopt;
        case ScriptTarget::Kind::Tag: {
            const auto all = world.findWithTag(target.name);
            if (all.empty()) return std::nullopt;
            return all.front()->position();
        }
    }
    return std::nullopt;
}

ScriptRunner::ScriptRunner(const Script& script, ScriptHost& host)
    : script_(script), host_(host), world_(host.world()) {
    // Until the first press the pointer rests in the middle of the view.
    const PixelRect& v = world_.input().view();
    // Comparisons with NaN are false, so a view that is unset, huge or not a number falls back to
    // the middle of the screen.
    const bool sane = v.w > 0 && v.h > 0 && v.w < 1e8f && v.h < 1e8f;
    pointer_ = sane ? Vec2{v.x + v.w * 0.5f, v.y + v.h * 0.5f} : world_.screenSize() * 0.5f;
}

// Stops at the first command that fails. Stopped is caught here, outside runCommand, so a signal
// is not reported as the fault of the command it interrupted, though the status is still a
// failure.
int ScriptRunner::run() {
    try {
        for (const auto& cmd : script_.commands())
            if (!runCommand(cmd)) return kScriptFailed;
    } catch (const Stopped&) {
        message_ = script_.file() + ": stopped by a signal";
        return kScriptFailed;
    }
    return kScriptPassed;
}

bool ScriptRunner::runCommand(const ScriptCommand& cmd) {
    try {
        execute(cmd);
        return true;
    } catch (const Failed& f) {
        // Reads like: play.txt:12: expect "@scene Scene1": not in the trace.
        message_ =
            script_.file() + ":" + std::to_string(cmd.line) + ": " + label(cmd) + ": " + f.what;
        return false;
    }
}

void ScriptRunner::execute(const ScriptCommand& cmd) {
    Input& input = world_.input();
    switch (cmd.kind) {
        case Kind::Wait:
            frames(framesFor(cmd.seconds));
            break;
        case Kind::Frames:
            frames(cmd.count);
            break;
        case Kind::Press:
            press(screenOf(cmd.tool));
            break;
        case Kind::Move:
            eachInTurn(cmd.tool, [&](Vec2 px) { moveTo(px, cmd.seconds); });
            break;
        case Kind::Release:
            release();
            break;
        case Kind::Tap:
            // press and release each run a frame, so a tap takes two frames per object and the
            // game sees down and up in different ones.
            eachInTurn(cmd.tool, [&](Vec2 px) {
                press(px);
                release();
            });
            break;
        case Kind::Drag:
            // Of a tag, the first object is picked up; it is then carried to each object of the
            // target in turn, with one release at the end.
            press(screenOf(cmd.tool));
            eachInTurn(cmd.target, [&](Vec2 px) { moveTo(px, cmd.seconds); });
            release();
            break;
        case Kind::Rub:
        case Kind::Hold:
            workOver(cmd);
            break;
        case Kind::Back:
            // Both are queued before the one frame that follows, so the game gets press and
            // release together.
            input.backPressed();
            input.backReleased();
            frame();
            break;
        case Kind::Gate:
            if (!host_.answerGate(cmd.pass)) fail("no parental gate is showing");
            frame();
            break;
        case Kind::Call:
            call(cmd);
            break;
        case Kind::Until: {
            // Runs at most limit frames but looks once more than that: with 1 s at 60 frames a
            // second, the line may still come in the 60th frame.
            const int limit = framesFor(timeout_);
            // Checked before each frame: a line already there passes at once.
            for (int i = 0; !world_.trace().has(cmd.text); ++i) {
                if (i >= limit) fail("not seen within " + secondsText(timeout_));
                frame();
            }
            break;
        }
        case Kind::UntilNew: {
            // Only a line that comes from now on counts, not one already traced.
            const int limit = framesFor(timeout_);
            // Index of the first line that would be new; seen() starts there after each frame and
            // wants the whole line equal.
            const std::size_t from = world_.trace().lines().size();
            const auto seen = [&] {
                const auto& lines = world_.trace().lines();
                for (std::size_t k = from; k < lines.size(); ++k)
                    if (lines[k] == cmd.text) return true;
                return false;
            };
            for (int i = 0; !seen(); ++i) {
                if (i >= limit) fail("not seen within " + secondsText(timeout_));
                frame();
            }
            break;
        }
        case Kind::Timeout:
            // Holds for the until, until-new and follow commands after it, up to the next timeout.
            timeout_ = cmd.seconds;
            break;
        case Kind::Expect:
            if (!world_.trace().has(cmd.text)) fail("not in the trace");
            break;
        case Kind::ExpectNot:
            // Judges the trace as it is now; a line that comes later does not fail it.
            if (world_.trace().has(cmd.text)) fail("in the trace");
            break;
        case Kind::Shot:
            if (!host_.screenshot(cmd.text)) fail("the screenshot could not be saved");
            break;
        case Kind::Pref:
            world_.prefs().set(cmd.text, cmd.count);
            break;
        case Kind::Follow:
            // Without text follow() cannot return false: it makes one move or fails.
            if (cmd.text.empty()) {
                follow(cmd);
                break;
            }
            // Move after move, as long as the line has not come.
            for (int n = 0; follow(cmd); ++n)
                if (n >= kMostFollowed)
                    fail("not seen after " + std::to_string(kMostFollowed) + " moves");
            break;
    }
}

// The finger goes where the hint's finger goes: it presses where the hint
// presses, carries the tool as the hint does and works there as long as
// asked (a rub: the hint's strokes; a hold: still).
bool ScriptRunner::follow(const ScriptCommand& cmd) {
    // While the level moves by itself there is no move: it waits for one,
    // or (follow until) for its line, whichever comes first.
    std::optional<NextMove> move;
    // Costs no frame when a move is ready. The loop ends in one of four ways: the awaited line is
    // there, the next move is another one, a move is found, or the time limit runs out.
    for (int i = 0, limit = framesFor(timeout_);; ++i) {
        // Tested before looking for a move, so a line already traced ends the command without
        // touching anything.
        if (!cmd.text.empty() && !cmd.pass && world_.trace().has(cmd.text)) return false;
        // Looked up again each round, because the frame below may change the scene and take the
        // old guide with it.
        Guide* guide = findGuide(world_);
        move = guide ? guide->nextMove() : std::nullopt;
        if (move && !cmd.text.empty() && cmd.pass &&
            std::string(moveName(move->kind)) + " " + move->name != cmd.text)
            return false;
        if (move) break;
        if (i >= limit) fail("no next move within " + secondsText(timeout_));
        frame();
    }
    // The script's own seconds win; otherwise a hold lasts a fixed time and other moves last as
    // long as their reach asks for.
    const float work = cmd.seconds > 0                ? cmd.seconds
                       : move->kind == MoveKind::Hold ? kFollowHoldSeconds
                                                      : rubSeconds(move->reach);
    // One point per frame after the first, which is where the finger goes down; the path must not
    // be empty.
    const std::vector<Vec3> path = followPath(*move, kFollowCarrySeconds, work, kFramesPerSecond);
    press(host_.toScreen(path.front()));
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Converted just before its frame, so the path stays right on screen if the camera moves
        // meanwhile.
        pointer_ = host_.toScreen(path[i]);
        world_.input().pointerMove(Input::kMouse, pointer_);
        frame();
    }
    release();
    return true;
}

// --- pointer ----------------------------------------------------------------------

void ScriptRunner::frame() {
    // The commands here run their frames through this method, so a stop request ends even a long
    // wait after the current frame. The exception skips any release still to come.
    host_.frame();
    if (host_.stopped()) throw Stopped{};
}

void ScriptRunner::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Moves in equal steps from where the pointer is and ends on the target: 150 px in 0.25 s is 15
// frames of 10 px. Even 0 seconds takes one frame, or the move would not be seen.
void ScriptRunner::moveTo(Vec2 to, float seconds) {
    const Vec2 from = pointer_;
    const int n = std::max(1, framesFor(seconds));
    for (int i = 1; i <= n; ++i) {
        pointer_ = from + (to - from) * (float(i) / float(n));
        // With nothing held no event is sent, but the frames still pass and pointer_ is updated.
        if (held_) world_.input().pointerMove(Input::kMouse, pointer_);
        frame();
    }
}

void ScriptRunner::press(Vec2 px) {
    // Both checks come before any change, so a refused press leaves the pointer as it was.
    if (held_) fail("the pointer is already down (release it first)");
    // Input drops a press outside the view; a script pressing there is wrong.
    if (!world_.input().view().contains(px))
        fail("the point (" + std::to_string(int(px.x)) + ", " + std::to_string(int(px.y)) +
             ") px is outside the view");
    pointer_ = px;
    held_ = true;
    world_.input().pointerDown(Input::kMouse, px);
    frame();
}

void ScriptRunner::release() {
    // Cleared before the frame, so the state is right even if that frame throws Stopped.
    held_ = false;
    world_.input().pointerUp(Input::kMouse, pointer_);
    frame();
}

// For objects and tags; a point has no name to look up. screenOf handles points itself, and the
// parser refuses them as tools.
GameObject& ScriptRunner::first(const ScriptTarget& target) {
    if (target.kind == ScriptTarget::Kind::Tag) {
        const auto all = world_.findWithTag(target.name);
        if (all.empty()) fail("no active object with tag " + inQuotes(target.name));
        return *all.front();
    }
    GameObject* o = world_.find(target.name);
    if (!o) fail("no active object " + inQuotes(target.name));
    return *o;
}

Vec2 ScriptRunner::screenOf(const ScriptTarget& target) {
    if (target.kind == ScriptTarget::Kind::Point)
        return host_.toScreen({target.point.x, target.point.y, 0});
    return host_.objectScreen(first(target));
}

void ScriptRunner::eachInTurn(const ScriptTarget& target, const std::function<void(Vec2)>& fn) {
    if (target.kind != ScriptTarget::Kind::Tag) {
        fn(screenOf(target));
        return;
    }
    // Objects come and go as the script works on them (a germ wiped away, a
    // new one shown): look the tag up again after each, visiting each once.
    std::vector<ObjectId> done;
    for (;;) {
        GameObject* next = nullptr;
        for (GameObject* o : world_.findWithTag(target.name))
            if (std::find(done.begin(), done.end(), o->id()) == done.end()) {
                next = o;
                break;
            }
        if (!next) break;
        // Marked before fn runs, so an object that survives the work is not visited again. Objects
        // that appear meanwhile are, and the loop ends when no unvisited one is left.
        done.push_back(next->id());
        fn(host_.objectScreen(*next));
    }
    // Fails just when there was nothing to visit at all; objects that vanish later end the loop
    // quietly.
    if (done.empty()) fail("no active object with tag " + inQuotes(target.name));
}

void ScriptRunner::workOver(const ScriptCommand& cmd) {
    GameObject& tool = first(cmd.tool);
    // The press below runs a frame that may destroy the tool, so after it the tool is fetched
    // again by id and this reference must not be used.
    const ObjectId toolId = tool.id();
    press(host_.objectScreen(tool));
    // The tool may jump under the finger on the press: its work point's offset
    // from the finger is only known after that first frame.
    GameObject* t = world_.get(toolId);
    if (!t) fail("the tool " + inQuotes(cmd.tool.text) + " went away when pressed");
    // Pixels from finger to work point. With the finger at (100, 100) and a brush tip at (130, 90)
    // it is (30, -10); to bring the tip to (200, 200) the finger goes to (170, 210). Measured once
    // and used for the whole command.
    const Vec2 offset = host_.toScreen(host_.workPoint(*t)) - pointer_;
    const auto workTo = [&](Vec2 px, float seconds) { moveTo(px - offset, seconds); };

    if (cmd.kind == Kind::Hold) {
        eachInTurn(cmd.target, [&](Vec2 centre) {
            // Travel time comes on top of the hold: the seconds asked for start when the tool has
            // arrived, and each target gets them in full.
            workTo(centre, kMoveSeconds);
            frames(framesFor(cmd.seconds));
        });
    } else {
        // Pixels per world unit, since kRubReach is in world units and the strokes are in pixels.
        // 1 stands in if both points fall on the same pixel.
        const float unit = (host_.toScreen({1, 0, 0}) - host_.toScreen({0, 0, 0})).length();
        const float reach = kRubReach * (unit > 0 ? unit : 1);
        eachInTurn(cmd.target, [&](Vec2 centre) {
            // Straight through the centre, starting on the side the tool is on.
            const float side = (pointer_ + offset).x <= centre.x ? -1.f : 1.f;
            // With the centre at x 500, a reach of 40 px and the tool at 300, side is -1, near is
            // 460 and far is 540.
            const Vec2 near = centre + Vec2{side * reach, 0};
            const Vec2 far = centre - Vec2{side * reach, 0};
            workTo(near, kRubPassSeconds);
            // Each count is one pass through the centre: 3 goes far, near, far. The approach to
            // near is not counted.
            for (int i = 0; i < cmd.count; ++i) workTo(i % 2 == 0 ? far : near, kRubPassSeconds);
        });
    }
    // The tool stays held between targets and is let go once, after the last.
    release();
}

// --- operations -------------------------------------------------------------------

void ScriptRunner::call(const ScriptCommand& cmd) {
    const ComponentType* type = world_.registry().find(cmd.component);
    if (!type) fail("unknown component type " + inQuotes(cmd.component));
    const OpInfo* op = type->op(cmd.operation);
    if (!op) fail(cmd.component + " has no operation " + inQuotes(cmd.operation));
    const std::string name = cmd.component + "." + cmd.operation;
    if (op->takesInt && !cmd.hasArg) fail(name + " needs an int argument");
    if (!op->takesInt && cmd.hasArg) fail(name + " takes no argument");
    // Only a Fixed range is checked here; for other kinds the argument goes through as given.
    if (op->takesInt && op->range.kind == ArgRange::Kind::Fixed &&
        (cmd.count < op->range.min || cmd.count > op->range.max))
        fail("argument " + std::to_string(cmd.count) + " is out of " +
             std::to_string(op->range.min) + ".." + std::to_string(op->range.max));

    Component* target = nullptr;
    if (cmd.object.empty()) {
        world_.forEach([&](GameObject& o) {
            // forEach goes on over the remaining objects, so this keeps the first match.
            if (target) return;
            for (const auto& c : o.components())
                if (&c->type() == type && c->activeAndEnabled()) {
                    target = c.get();
                    return;
                }
        });
        if (!target) fail("no active " + cmd.component + " component");
    } else {
        // A named object's component is called as a button bound to it would.
        GameObject* o = world_.find(cmd.object);
        if (!o) fail("no active object " + inQuotes(cmd.object));
        target = o->get(*type);
        if (!target) fail(inQuotes(cmd.object) + " has no " + cmd.component + " component");
    }
    // The component may not have started yet, so it is started before the operation runs on it.
    world_.ensureStarted(*target);
    // count is 0 when the script gave no argument. No frame runs here, so what the operation sets
    // off in later frames needs a wait or until after it.
    op->call(*target, cmd.count);
}

}  // namespace hs
