// SPDX-License-Identifier: MIT
// The one list of the game's component types, as scene files name them.
#include "game/Game.h"

#include "cleaning/CleaningComponents.h"
#include "decoration/DecorationComponents.h"
#include "demo/DemoComponents.h"
#include "shell/ShellComponents.h"
#include "treatment/TreatmentComponents.h"

namespace game {

void registerComponents(hs::ComponentRegistry& registry) {
    shell::registerShellComponents(registry);
    demo::registerDemoComponents(registry);
    cleaning::registerCleaningComponents(registry);
    treatment::registerTreatmentComponents(registry);
    decoration::registerDecorationComponents(registry);
}

}  // namespace game
