// SPDX-License-Identifier: MIT
// The treatment level as data: its steps in order, the tools that drag2
// moves with their hint arrows, and the contact rules of collider2. The code
// of scene2, drag2 and collider2 reads its names from here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/LevelSteps.h"

namespace hs {
class GameObject;
}

namespace treatment {

/// The level's states from the tweezers to the end button, one row per move.
std::span<const shell::Step> steps();

/// A tool of drag2: its first of three hint arrows ("Arrow" 11, 21, 31, 41),
/// and whether it tips the ice bucket while held.
struct ToolRule {
    std::string_view tool;
    int arrows;
    bool tipsBucket;
};
/// The row for a tool, or nullptr: any other object only follows the finger.
const ToolRule* toolRule(std::string_view object);

/// How a contact rule works on its targets.
enum class Effect : std::uint8_t {
    Fade,        ///< fades a target by 0.07 a notification, removes it below 0
    FadeAndLog,  ///< the same, and the removal writes the ice's log lines
    Cut,         ///< cuts a target at its first contact (the root falls)
};

/// One contact rule: the object it sits on (a tool's contact area), the tag
/// of its targets, whether it works on every physics step of an overlap or
/// only on a new contact, and the tool whose drag goes after three removals
/// (empty: the holder itself).
struct ContactRule {
    std::string_view holder;
    std::string_view tag;
    bool everyStep;
    Effect effect;
    std::string_view tool;
};
/// The rule of a holder for what it touches, for a new contact or a
/// continuing one, or nullptr.
const ContactRule* contactRule(std::string_view holder, const hs::GameObject& other,
                               bool continuing);

/// Every object the level's code finds by name, for the scene's load check.
std::vector<std::string> namesUsed();

}  // namespace treatment
