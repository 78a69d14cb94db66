// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace cleaning {

/// The cleaning level's component types, as scene files name them.
void registerCleaningComponents(hs::ComponentRegistry& registry);

}  // namespace cleaning
