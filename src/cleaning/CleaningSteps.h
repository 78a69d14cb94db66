// SPDX-License-Identifier: MIT
// The cleaning level as data: its steps in order (what each asks of the
// child and what the level does when it starts and ends), how CleaningDrag
// handles each object it is attached to, the contact rules of
// CleaningContact, and the pours of the two mixing games.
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

// Working points of the tools, and where a tool goes when its step is done.
inline constexpr hs::Vec3 kBrushPoint{1.87f, -2.74f, 0};
inline constexpr hs::Vec3 kCutterPoint{2.3f, -2.f, 0};
inline constexpr hs::Vec3 kRemoverPoint{2.89f, -1.89f, 0};
inline constexpr hs::Vec3 kWashPoint{2.39f, -1.38f, 0};
inline constexpr hs::Vec3 kAwayPoint{1.82f, -6.11f, 0};
/// Where a mixing-game object leaves to, off the right edge.
inline constexpr hs::Vec3 kOffRight{6.85f, -0.86f, 0};

/// The level's steps in the order the child meets them, one row per move.
std::span<const shell::Row> steps();

// --- dragging (CleaningDrag) -----------------------------------------------------------

/// What CleaningDrag does with an object besides moving it.
enum class Handling : std::uint8_t {
    Tool,        ///< its work is measured elsewhere (contact rules, erase-mask layers)
    HandBrush,   ///< a tool that brings up the done button while it moves
    Shower,      ///< washes inside the washing area while the shower works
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

/// One object's row of CleaningDrag's press, drag and release rules.
struct DragRule {
    std::string_view object;
    Handling handling;
    int heldOrder;                 ///< render order while held
    std::optional<Marker> marker;  ///< the hint marker (with "Arrow1"), if it shows one
    int arrows;                    ///< a nail tool's first of its five "Arrow" numbers, else 0
    int restOrder;                 ///< render order once let go
    std::string_view sound = {};   ///< the running sound while it rubs over the hand, or none
};

/// The row for an object, or nullptr: an object of another name only follows the finger.
const DragRule* dragRule(std::string_view object);

/// The washing area over the hand, where the shower and the towel work
/// (borders outside), and the mixing area over the bowls.
bool inWashingArea(hs::Vec3 p);
bool inMixingArea(hs::Vec3 p);
/// The middle of the washing area, where the hint sends the shower and the towel.
inline constexpr hs::Vec3 kWashingCentre{0.2f, -0.63f, 0};

// --- contacts (CleaningContact) ---------------------------------------------------------

enum class Contact : std::uint8_t {
    Dust,    ///< fades the dust on the nail; finished, the step is done
    Root,    ///< cuts a root at its first touch; the fifth finishes the step
    Spot,    ///< fades a red spot (its first child); the fifth finishes the step
    Polish,  ///< fades old polish; the fifth finishes the step
    Pour,    ///< the remover bottle reaches the pad: the step is done
    Soap,    ///< fills the soap drop while touching it; full, the step is done
};

/// One contact rule: the trigger it sits on, what it touches, and the tool
/// whose step it reports done.
struct ContactRule {
    std::string_view trigger;  ///< the rule's own object
    std::string_view target;   ///< the other object: a name, or "#Tag"
    Contact rule;
    std::string_view tool;
    std::string_view sound = {};  ///< the running sound while it works, or none
};

/// The rule of a trigger for what it touches, or nullptr.
const ContactRule* contactRule(std::string_view trigger, const hs::GameObject& other);

// --- the mixing games ---------------------------------------------------------------------

/// One object of a mixing game, once locked in over the bowl: it tips over by
/// `tilt` and pours, the bowl's content `layer` grows to `layerScale` (a sand
/// box's own sand `sand` empties), then it leaves.
struct Pour {
    std::string_view object;
    float tilt;
    hs::Vec3 at;  ///< where it pours from
    std::string_view layer;
    hs::Vec3 layerScale;
    std::string_view sand;  ///< a sand box's sand, else empty
};

/// Every object the level's code finds by name, for the scene's load check.
std::vector<std::string> namesUsed();

}  // namespace cleaning
