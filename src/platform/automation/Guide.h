// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    /// The finger's path (world units): where it presses (the button, the
    /// tool where a child holds it, or the place for the finger alone) and
    /// where it goes so that the tool's working point is on `to` (a rub: the
    /// middle of its strokes). A finger that does this does the move.
    Vec3 press, release;
    int step = -1;  ///< the row of the scene's table: another row means the scene moved on
};

/// Seconds of a rub's strokes from the top of a small place to its bottom.
inline constexpr float kRubPassSeconds = 1.6f;
/// Seconds of a rub's pass from the top of its place (half size `reach`) to
/// its bottom: longer for a wide place, so that its strokes cover it.
float rubSeconds(Vec2 reach);
/// Where a rub's finger is `t` seconds into its strokes, from the middle of
/// the place (release): to and fro across it and down it in rubSeconds,
/// back up in the next pass. The hint hand shows these strokes, and a finger
/// that makes them does the rub.
Vec2 rubStroke(Vec2 reach, float t);

/// The finger of a child who does exactly what the hint shows: its position
/// (world units) frame by frame, from the press at `move.press` (the first)
/// to the release (the last). It carries the tool to `move.release` in
/// `carry` seconds, then taps, lets go, rubs or holds for `work` seconds.
std::vector<Vec3> followPath(const NextMove& move, float carry, float work, float framesPerSecond);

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
