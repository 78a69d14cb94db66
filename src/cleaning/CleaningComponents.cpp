// SPDX-License-Identifier: MIT
#include "cleaning/CleaningComponents.h"

#include "cleaning/colider1.h"
#include "cleaning/drag1.h"
#include "cleaning/scene1.h"

namespace cleaning {

// Each type() supplies its own description, so a new component of this level needs another add()
// here.
void registerCleaningComponents(hs::ComponentRegistry& registry) {
    registry.add(scene1::type());
    registry.add(drag1::type());
    registry.add(colider1::type());
}

}  // namespace cleaning
