// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"

namespace hs {
class GameObject;
}

namespace shell {

/// How far a tool has scrubbed over each target it touches, so that a rub
/// makes progress however short its strokes: each `kStretch` of movement
/// while in contact counts as one more new contact. A tool held still
/// counts nothing. Kept by a contact rule; only the game thread touches it.
class Scrubbing {
public:
    /// World units of movement over a target that count as one more contact:
    /// strokes of 0.2 units each way, two a second, finish a target of
    /// sixteen contacts in about 1.5 s.
    static constexpr float kStretch = 0.06f;

    /// Contact begins: the tool at `tool` starts over `target` afresh.
    void begin(const hs::GameObject& target, hs::Vec3 tool);
    /// Contact continues with the tool at `tool`: how many stretches it has
    /// moved over `target` since the last call (0 while it is held still).
    int stretches(const hs::GameObject& target, hs::Vec3 tool);

private:
    struct Over {
        hs::ObjectId target;
        hs::Vec3 last;
        float travel = 0;
    };
    Over& over(const hs::GameObject& target, hs::Vec3 tool);
    std::vector<Over> over_;
};

}  // namespace shell
