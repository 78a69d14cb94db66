// SPDX-License-Identifier: MIT
// The treatment level as data: its steps in order (what each asks of the
// child and what the level does when it starts and ends), the tools that
// ToolDrag moves with their hint arrows, and the contact rules of
// TreatmentContact.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "shell/LevelSteps.h"

namespace hs {
class GameObject;
}

namespace treatment {

inline constexpr hs::Vec3 kWorkPoint{3.53f, 0, 0};         ///< a tool or the bandage waits here
inline constexpr hs::Vec3 kAway{6.53f, 0, 0};              ///< off the right edge
inline constexpr hs::Vec3 kBucketPoint{3.39f, -1.05f, 0};  ///< the ice bucket and each needle

/// The level's steps from the tweezers to the end button, one row per move.
std::span<const shell::Row> steps();

/// A tool of ToolDrag: its first of three hint arrows ("Arrow" 11, 21, 31, 41),
/// and whether it tips the ice bucket while held.
struct ToolRule {
    std::string_view tool;
    int arrows;
    bool tipsBucket;
};
/// The row for a tool, or nullptr: any other object is a piece (PieceDrag).
const ToolRule* toolRule(std::string_view object);

/// How a contact rule works on its targets.
enum class Effect : std::uint8_t {
    Fade,        ///< fades a target by 0.07 a notification, removes it below 0
    FadeAndLog,  ///< the same, and the removal writes the ice's log lines
    Cut,         ///< cuts a target at its first contact (the root falls)
};

/// One contact rule: the object it sits on (a tool's contact area), the tag
/// of its targets, whether it works on every physics step of an overlap or
/// only on a new contact, and the tool whose step it reports done after
/// three removals (empty: the holder itself).
struct ContactRule {
    std::string_view holder;
    std::string_view tag;
    bool everyStep;
    Effect effect;
    std::string_view tool;
    std::string_view sound = {};  ///< the running sound while it rubs, or none
};
/// The rule of a holder for what it touches, for a new contact or a
/// continuing one, or nullptr.
const ContactRule* contactRule(std::string_view holder, const hs::GameObject& other,
                               bool continuing);

/// Every object the level's code finds by name, for the scene's load check.
std::vector<std::string> namesUsed();

}  // namespace treatment
