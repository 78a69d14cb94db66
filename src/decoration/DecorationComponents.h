// SPDX-License-Identifier: MIT
// The decoration level's component types.
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace decoration {

void registerDecorationComponents(hs::ComponentRegistry& registry);

}  // namespace decoration
