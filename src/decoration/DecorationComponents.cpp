// SPDX-License-Identifier: MIT
#include "decoration/DecorationComponents.h"

#include "decoration/GridPager.h"
#include "decoration/scene3.h"

namespace decoration {

// Adds the type descriptions of scene3 and GridPager to the registry the caller passes in.
void registerDecorationComponents(hs::ComponentRegistry& registry) {
    registry.add(scene3::type());
    registry.add(GridPager::type());
}

}  // namespace decoration
