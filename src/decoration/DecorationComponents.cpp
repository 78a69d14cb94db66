// SPDX-License-Identifier: MIT
#include "decoration/DecorationComponents.h"

#include "decoration/DecorationLevel.h"
#include "decoration/GridPager.h"

namespace decoration {

// Adds the decoration level's component types to the caller's registry; DecorationLevel's type
// carries the name "scene3", not its class name.
void registerDecorationComponents(hs::ComponentRegistry& registry) {
    registry.add(DecorationLevel::type());
    registry.add(GridPager::type());
}

}  // namespace decoration
