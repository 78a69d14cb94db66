// SPDX-License-Identifier: MIT
// A level's order of steps as data: one row per move of the child, in the
// order the level asks for them. The levels' tables are in their folders
// (cleaning/CleaningSteps.cpp, treatment/TreatmentSteps.cpp,
// decoration/DecorationSteps.cpp); the idle hint and guided random play read
// the next move from them (nextMove).
#pragma once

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

using Move = hs::MoveKind;

/// Where a tool works: around an object, at the next unfinished object of a
/// tag ("#TagForRoots": active, its trigger area still on), or in a box.
struct Place {
    std::string_view object = {};  ///< a name, "#Tag", or empty: the box below
    hs::Vec2 reach{0.3f, 0.3f};    ///< half the size of the place around it (a rub sweeps across)
    hs::Vec2 centre = {};          ///< the box's centre, when `object` is empty
};

/// One row of a level's table: one move of the child.
struct Step {
    int number = 0;               ///< the level's step (a step of several moves has several rows)
    std::string_view what = {};   ///< the step in the game's words
    std::string_view opens = {};  ///< the button tapped to open it; empty: it follows by itself
    std::string_view tool = {};   ///< what the child moves; empty: the finger alone, or a tap only
    Move move = Move::Tap;        ///< what the child does with the tool: drag, rub or hold
    Place place = {};             ///< where the tool works
    std::string_view done = {};   ///< the done button tapped once the work is done, or empty
    /// When the row's objects alone do not tell that it is the live step.
    bool (*live)(hs::World&) = nullptr;
    /// A tray of choices that `opens` shows: while it shows, the move is a
    /// tap on its first choice that takes taps (a decoration category's tray).
    std::string_view choices = {};
};

/// The next move of a level: the move of the first live row of its table.
/// A row with a `live` is live when that says so; any other when its
/// opening button takes taps or its tool can be dragged. The move of a live
/// row: a tap on a choice of its tray while the tray shows, else a tap on its
/// opening button while that takes taps, else (its tool ready, or the finger
/// alone) a tap on its done button while that shows, else the row's move
/// with the tool at its place. Nothing is live while the level choreographs
/// (a tool on its way, a scene loading).
std::optional<hs::NextMove> nextMove(hs::World& world, std::span<const Step> steps);

/// Every object name and "#Tag" a table uses, for the scene's load check.
std::vector<std::string> namesIn(std::span<const Step> steps);
/// Adds a name to such a list, once (an empty one not at all).
void addName(std::vector<std::string>& names, std::string_view name);

/// A button that takes taps: active, its Button enabled and interactable.
bool takesTaps(hs::GameObject* button);
/// A tool the child can pick up: active and carrying a drag.
bool draggable(hs::GameObject* tool);

}  // namespace shell
