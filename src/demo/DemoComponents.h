// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace demo {

void registerDemoComponents(hs::ComponentRegistry& registry);

}  // namespace demo
