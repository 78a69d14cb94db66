// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace shell {

/// The shell's component types: menu, selections, praise, music, cameras.
void registerShellComponents(hs::ComponentRegistry& registry);

}  // namespace shell
