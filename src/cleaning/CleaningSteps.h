// SPDX-License-Identifier: MIT
// The cleaning level as data: its steps in order, how drag1 handles each
// object it is attached to, the contact rules of colider1, and the pours of
// the two mixing games. The code of scene1, drag1 and colider1 reads its
// names and places from here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "shell/LevelSteps.h"

namespace hs {
class GameObject;
}

namespace cleaning {

class scene1;

/// The level's nineteen steps in the order the child meets them, one row per move.
std::span<const shell::Step> steps();

// --- dragging (drag1) ------------------------------------------------------------------------

/// What drag1 does with an object besides moving it.
enum class Handling : std::uint8_t {
    Tool,        ///< its work is measured elsewhere (contact rules, erase-mask layers)
    HandBrush,   ///< a tool that brings up the done button while it moves
    Shower,      ///< washes inside the washing area while the shower works (GameManager::p1)
    Towel,       ///< dries the drops inside the washing area
    Bottle,      ///< locks in over the bowl; its lid flies off at each press
    Sandbox,     ///< locks in over the bowl; its sand (child 1) is drawn one above it
    FlowerBowl,  ///< locks in over the bowl; its flowers (children) are drawn above it
    Spoon,       ///< stirs while held on its strip across the bowl
};

/// Where the hint marker "indication" goes while an object is held: `lift`
/// above the object `object`, or above `point` when no object is named.
struct Marker {
    std::string_view object;
    hs::Vec3 point;
    float lift = 0;
};

/// One object's row of drag1's press, drag and release rules.
struct DragRule {
    std::string_view object;
    Handling handling;
    int heldOrder;                 ///< render order while held
    std::optional<Marker> marker;  ///< the hint marker (with "Arrow1"), if it shows one
    int arrows;                    ///< a nail tool's first of its five "Arrow" numbers, else 0
    int restOrder;                 ///< render order once let go
    void (scene1::*lockedIn)();    ///< a mixing object's pour, called at its lock-in
};

/// The row for an object, or nullptr: an object of another name only follows the finger.
const DragRule* dragRule(std::string_view object);

/// The washing area over the hand, where the shower and the towel work
/// (borders outside), and the mixing area over the bowls.
bool inWashingArea(hs::Vec3 p);
bool inMixingArea(hs::Vec3 p);
/// The middle of the washing area, where the hint sends the shower and the towel.
inline constexpr hs::Vec3 kWashingCentre{0.2f, -0.63f, 0};

// --- contacts (colider1) ------------------------------------------------------------------

enum class Contact : std::uint8_t {
    Dust,    ///< fades the dust on the nail; finished, the step ends
    Root,    ///< cuts a root at its first touch; the fifth ends the step
    Spot,    ///< fades a red spot (its first child); the fifth ends the step
    Polish,  ///< fades old polish; the fifth ends the step
    Pour,    ///< the remover bottle pours onto the pad
    Soap,    ///< fills the soap drop while touching it; full, the step ends
};

/// One contact rule: the trigger it sits on, what it touches, and how its step ends.
struct ContactRule {
    std::string_view trigger;  ///< the rule's own object
    std::string_view target;   ///< the other object: a name, or "#Tag"
    Contact rule;
    std::string_view tool;   ///< the tool that leaves the player's hand when the step ends
    void (scene1::*next)();  ///< the level's next operation then
};

/// The rule of a trigger for what it touches, or nullptr.
const ContactRule* contactRule(std::string_view trigger, const hs::GameObject& other);

// --- the mixing games (scene1) ---------------------------------------------------------------

/// One object of a mixing game, once locked in over the bowl: it tips over by
/// `tilt` and pours, the bowl's content `layer` grows to `layerScale` (a sand
/// box's own sand `sand` empties), then it leaves, the praise plays and the
/// next object is offered (empty: the pour's own ending follows).
struct Pour {
    std::string_view object;
    float tilt;
    hs::Vec3 at;  ///< where it pours from
    std::string_view layer;
    hs::Vec3 layerScale;
    std::string_view sand;  ///< a sand box's sand, else empty
    std::string_view next;
};

/// The pour of a mixing object; a name without one is a fault of the table.
const Pour& pourOf(std::string_view object);

/// Every object the level's code finds by name, for the scene's load check.
std::vector<std::string> namesUsed();

}  // namespace cleaning
