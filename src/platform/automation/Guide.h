// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"

namespace hs {

class World;

/// What a player does in one move.
enum class MoveKind : std::uint8_t {
    Tap,   ///< taps a button
    Drag,  ///< carries a tool to a place and lets go there
    Rub,   ///< rubs a tool (or the finger) back and forth over a place
    Hold,  ///< holds a tool still over a place
};
/// "tap", "drag", "rub" or "hold", as the trace writes it.
const char* moveName(MoveKind kind);

/// The next move of a scene, as its table of steps tells it: the idle hint
/// shows it and guided random play makes it.
struct NextMove {
    MoveKind kind = MoveKind::Tap;
    ObjectId object;   ///< the button to tap or the tool to move; none: the finger alone
    std::string name;  ///< the button's or tool's name (the place's for the finger alone)
    Vec3 to;           ///< the button, or where the tool's working point goes (world units)
    Vec2 reach;        ///< half the size of the place around `to`: a rub sweeps across it
    int step = -1;     ///< the row of the scene's table: another row means the scene moved on
};

/// A component that knows its scene's next move (a level's controller, the
/// hand and level choice).
class Guide {
public:
    /// The move to make now, or nothing when no move is the player's (a
    /// tween is on its way, a scene is loading).
    virtual std::optional<NextMove> nextMove() = 0;

protected:
    ~Guide() = default;
};

/// The first active component of the world that is a Guide, or nullptr.
Guide* findGuide(World& world);

}  // namespace hs
