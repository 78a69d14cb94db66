// SPDX-License-Identifier: MIT
#include "platform/automation/Guide.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace hs {

// Gives moves their trace names and finds the active guide by a cast, since Guide does not itself
// derive from Component.
const char* moveName(MoveKind kind) {
    switch (kind) {
        case MoveKind::Tap:
            return "tap";
        case MoveKind::Drag:
            return "drag";
        case MoveKind::Rub:
            return "rub";
        case MoveKind::Hold:
            return "hold";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "tap";
}

float rubSeconds(Vec2 reach) {
    // Down a wide place at a unit a second: its strokes lie half a unit apart.
    return std::max(kRubPassSeconds, 1.8f * reach.y);
}

Vec2 rubStroke(Vec2 reach, float t) {
    constexpr float kPi = 3.14159265f;
    // To and fro across the place (a small one scrubbed faster), and from
    // its top to its bottom in one pass, back up in the next.
    const bool wide = reach.x > 0.6f;
    const float across = (wide ? 1.0f : 1.5f) * 2 * kPi;
    return {0.9f * reach.x * std::sin(t * across),
            0.9f * reach.y * std::cos(t * kPi / rubSeconds(reach))};
}

std::vector<Vec3> followPath(const NextMove& move, float carry, float work, float fps) {
    std::vector<Vec3> path{move.press};
    if (move.kind == MoveKind::Tap) {
        path.push_back(move.press);  // down, and up on the next frame
        return path;
    }
    const int carried = std::max(1, int(std::lround(carry * fps)));
    for (int i = 1; i <= carried; ++i) {
        const float k = float(i) / float(carried);
        path.push_back(move.press + (move.release - move.press) * (k * k * (3 - 2 * k)));
    }
    const int worked = move.kind == MoveKind::Drag ? 1 : std::max(1, int(std::lround(work * fps)));
    for (int i = 1; i <= worked; ++i) {
        Vec3 at = move.release;
        if (move.kind == MoveKind::Rub) {
            const Vec2 d = rubStroke(move.reach, float(i) / fps);
            at = at + Vec3{d.x, d.y, 0};
        }
        path.push_back(at);
    }
    return path;
}

Guide* findGuide(World& world) {
    for (Component* c : world.components())
        if (c->activeAndEnabled())
            if (auto* g = dynamic_cast<Guide*>(c)) return g;
    return nullptr;
}

}  // namespace hs
