// SPDX-License-Identifier: MIT
// A level's order of steps as data: one row per move of the child, in the
// order the level asks for them, each with what the level does when the row
// starts, when its opening button is tapped and when the move is done. The
// levels' tables are in their folders (cleaning/CleaningSteps.cpp,
// treatment/TreatmentSteps.cpp, decoration/DecorationSteps.cpp); the level's
// LevelRunner plays them, and the idle hint and guided random play read the
// next move from the row it plays.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Guide.h"
#include "platform/core/Math.h"

namespace hs {
class World;
class GameObject;
}  // namespace hs

namespace shell {

class Level;

using Move = hs::MoveKind;
/// Moves the level on: a verb that takes time (a tween) keeps it and calls it once done.
using Then = std::function<void()>;

/// One thing a level does when a row starts or ends: bring a tool in, send
/// it away, praise, or a step of the level's own (LevelVerbs.h makes them).
struct Verb {
    std::function<void(Level&, const Then&)> run;
    /// The scene objects it finds by name, for the scene's load check.
    std::vector<std::string_view> objects = {};
};
using Verbs = std::vector<Verb>;

/// Where a tool works: around an object, at the next unfinished object of a
/// tag ("#TagForRoots": active, its trigger area still on), or in a box.
struct Place {
    std::string_view object = {};  ///< a name, "#Tag", or empty: the box below
    hs::Vec2 reach{0.3f, 0.3f};    ///< half the size of the place around it (a rub sweeps across)
    hs::Vec2 centre = {};          ///< the box's centre, when `object` is empty
};

/// The work a row's done button waits for before the hint shows it: the
/// layer (an erase mask over the hand) wiped down to `level` of its cover,
/// or painted up to it. Without a layer, the done button is the move as
/// soon as it shows.
struct Work {
    enum class Kind : std::uint8_t { None, Wipe, Paint };
    Kind kind = Kind::None;
    std::string_view layer = {};
    float level = 0;
};
inline constexpr Work wipe(std::string_view layer, float level) {
    return {Work::Kind::Wipe, layer, level};
}
inline constexpr Work paint(std::string_view layer, float level) {
    return {Work::Kind::Paint, layer, level};
}

/// One row of a level's table: one move of the child and what the level
/// does around it, or (without a tool, button or tray) a step the level does
/// by itself. Its number is its place in the table, from 1.
struct Row {
    std::string_view what = {};   ///< the step in the game's words
    std::string_view opens = {};  ///< the button tapped to open it; empty: it follows by itself
    std::string_view tool = {};   ///< what the child moves; empty: the finger alone, or a tap only
    Move move = Move::Tap;        ///< what the child does with the tool: drag, rub or hold
    Place place = {};             ///< where the tool works
    std::string_view done = {};   ///< the done button tapped once the work is done, or empty
    Work work = {};               ///< what the hint waits for before it shows `done`
    /// A tray of choices: while it shows, the move is a tap on its choice
    /// nearest its middle that takes taps (the germs, a decoration category's grid).
    std::string_view choices = {};
    /// The view the row is worked in (the hand, a mixing board), or empty:
    /// whichever shows. A level that leads shows it when the work begins.
    std::string_view view = {};
    /// Not needed for the level's end (a level taken in any order only).
    bool optional = false;
    Verbs starts = {};  ///< when the row starts (its opening button is switched on first)
    Verbs opened = {};  ///< when its opening button is tapped (switched off first)
    Verbs ends = {};    ///< once its move is done (its tool out of the child's hand first)
};

/// The row's work is done (always, without a layer to wait for).
bool workDone(hs::World& world, const Row& row);

/// What identifies a row to the handlers that report its move done: its
/// tool, its done button, or (without a tool) its opening button or tray.
bool isSubjectOf(const Row& row, std::string_view name);

/// The move of one row now, as the idle hint shows it: a tap on the middle
/// choice of its tray while the tray shows, else a tap on its opening button while
/// that takes taps, else (its tool ready, or the finger alone) a tap on its
/// done button while that shows and the row's work is done, else the row's
/// move with the tool at its place. Nothing while the row's tool is on its
/// way or its place is gone.
std::optional<hs::NextMove> moveOf(hs::World& world, const Row& row, int index);

/// Where a child holds a tool: the middle of its touch area.
hs::Vec3 gripOf(hs::GameObject& tool);
/// Where a tool works: the middle of its trigger area (on a child: the
/// brush's bristles, the cutter's blade), else its own position.
hs::Vec3 workPointOf(hs::GameObject& tool);

/// The move of the first row that has one: for a scene whose rows may be
/// taken in any order and need no runner (the hand and level choice).
std::optional<hs::NextMove> firstMove(hs::World& world, std::span<const Row> rows);

/// Every object name and "#Tag" a table uses, its verbs' included, for the
/// scene's load check.
std::vector<std::string> namesIn(std::span<const Row> rows);
/// Adds a name to such a list, once (an empty one not at all).
void addName(std::vector<std::string>& names, std::string_view name);

/// A button that takes taps: active, its Button enabled and interactable.
bool takesTaps(hs::GameObject* button);
/// A tool the child can pick up: active and carrying a drag.
bool draggable(hs::GameObject* tool);

}  // namespace shell
