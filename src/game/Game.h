// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/ComponentRegistry.h"

namespace game {

/// The first scene of the game.
inline constexpr const char* kFirstScene = "MainMenu";

/// Every component type of the game, by the name scene files use for it.
void registerComponents(hs::ComponentRegistry& registry);

}  // namespace game
