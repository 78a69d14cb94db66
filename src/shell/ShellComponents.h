// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace shell {

/// The shell's component types: menu, hand and level choice, praise, music, hints.
void registerShellComponents(hs::ComponentRegistry& registry);

}  // namespace shell
