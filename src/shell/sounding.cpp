// SPDX-License-Identifier: MIT
#include "shell/sounding.h"

#include <string>

#include "platform/core/World.h"
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"

namespace shell {

// Plays the next numbered praise set; the turn is kept in the shared GameManager, not here, so it
// does not depend on this component's lifetime.
const hs::ComponentType& sounding::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<sounding>("sounding").op("all_sound", &sounding::all_sound);
    return t;
}

void sounding::start() {
    setAspect(world());
}

void sounding::all_sound() {
    GameManager& gm = GameManager::Instance();
    gm.snd = gm.snd + 1;
    // After set 7 the counter reaches 8 and goes back to 1.
    if (gm.snd > 7) gm.snd = 1;
    const std::string n = std::to_string(gm.snd);
    playSound(world().find("task" + n));
    playSound(world().find("greet" + n));
    playEffect(world().find("pr" + n));
}

}  // namespace shell
