// SPDX-License-Identifier: MIT
// The one list of the game's component types, as scene files name them.
#include "game/Game.h"

#include "demo/DemoComponents.h"

namespace game {

void registerComponents(hs::ComponentRegistry& registry) { demo::registerDemoComponents(registry); }

}  // namespace game
