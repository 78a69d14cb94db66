// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/automation/Guide.h"
#include "platform/automation/Script.h"
#include "platform/core/Math.h"

namespace hs {

class GameObject;
class ScriptHost;
class World;

/// Plays a parsed script against the game, one command after the other, on
/// the calling thread. Input goes in between frames and host.frame() runs
/// each frame, so pointer moves go frame by frame at 60 frames a second and
/// every press, drag and contact happens as with a real finger. The script's
/// initial prefs are not applied here (Script::applyInitialPrefs, before the
/// first scene).
///
/// Where a command presses (press, drag's start, the tool of rub and hold), a
/// #Tag means the first active object of the tag; where the pointer goes to
/// (move, tap, drag's end, the target of rub and hold), each active object of
/// the tag in turn, looked up again after each one.
class ScriptRunner {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kDefaultTimeout = 30;  ///< seconds of game time for `until`
    static constexpr float kMoveSeconds = 0.25f;  ///< a move without its own time
    static constexpr float kRubReach = 0.6f;      ///< world units either side of the target
    static constexpr float kRubPassSeconds = 0.25f;
    /// `follow`: the hint's second to carry a tool, then its work (a rub:
    /// one pass of its strokes, rubSeconds).
    static constexpr float kFollowCarrySeconds = 1.0f;
    static constexpr float kFollowHoldSeconds = 1.0f;
    /// `follow until`: moves at most, before it gives up.
    static constexpr int kMostFollowed = 200;

    ScriptRunner(const Script& script, ScriptHost& host);

    /// Runs every command in order and stops at the first that fails:
    /// kScriptPassed, or kScriptFailed with message() "FILE:LINE: what failed".
    int run();
    /// Runs one command; false (and message()) when it failed.
    bool runCommand(const ScriptCommand& cmd);
    const std::string& message() const { return message_; }

    /// Where the pointer is (window pixels) and whether it is down.
    Vec2 pointer() const { return pointer_; }
    bool pointerDown() const { return held_; }

private:
    void execute(const ScriptCommand& cmd);
    void frame();
    void frames(int n);
    void moveTo(Vec2 px, float seconds);
    void press(Vec2 px);
    void release();
    GameObject& first(const ScriptTarget& target);
    Vec2 screenOf(const ScriptTarget& target);
    void eachInTurn(const ScriptTarget& target, const std::function<void(Vec2 px)>& fn);
    void workOver(const ScriptCommand& cmd);
    /// Makes the next move as the hint shows it; false (no move made) when
    /// the command's line (follow until) came first.
    bool follow(const ScriptCommand& cmd);
    void call(const ScriptCommand& cmd);

    const Script& script_;
    ScriptHost& host_;
    World& world_;
    std::string message_;
    Vec2 pointer_;
    bool held_ = false;
    float timeout_ = kDefaultTimeout;
};

/// The world point a target stands for: the object's position, the first
/// active object's of a tag, or X,Y itself; nullopt when no active object fits.
std::optional<Vec3> scriptWorldPoint(World& world, const ScriptTarget& target);

}  // namespace hs
