// SPDX-License-Identifier: MIT
#include "platform/automation/Guide.h"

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

Guide* findGuide(World& world) {
    for (Component* c : world.components())
        if (c->activeAndEnabled())
            if (auto* g = dynamic_cast<Guide*>(c)) return g;
    return nullptr;
}

}  // namespace hs
