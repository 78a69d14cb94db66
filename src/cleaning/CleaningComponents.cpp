// SPDX-License-Identifier: MIT
#include "cleaning/CleaningComponents.h"

#include "cleaning/CleaningContact.h"
#include "cleaning/CleaningDrag.h"
#include "cleaning/CleaningLevel.h"

namespace cleaning {

void registerCleaningComponents(hs::ComponentRegistry& registry) {
    registry.add(CleaningLevel::type());
    registry.add(CleaningDrag::type());
    // Scene files name this one "colider1", the string its type() is made with, not the C++ class
    // name.
    registry.add(CleaningContact::type());
}

}  // namespace cleaning
