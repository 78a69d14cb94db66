// SPDX-License-Identifier: MIT
#include "shell/StandInLevel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/gate/ParentalGate.h"
#include "shell/SceneTools.h"
#include "shell/SecondSelectionScene.h"

namespace shell {

// Gives a scene the ways out of a level as named operations: finishing with an unlock, showing the
// end buttons after an ad, going to other scenes and opening the store page. Each operation stands
// alone, and the component keeps no progress between them.
const hs::ComponentType& StandInLevel::type() {
    static const hs::ComponentType t = hs::ComponentType::make<StandInLevel>("StandInLevel")
                                           .field("unlockKey", &StandInLevel::unlockKey)
                                           .field("endButtons", &StandInLevel::endButtons)
                                           .op("FinalStep", &StandInLevel::FinalStep)
                                           .op("Done", &StandInLevel::Done)
                                           .op("Replay", &StandInLevel::Replay)
                                           .op("Home", &StandInLevel::Home)
                                           .op("Rateus", &StandInLevel::Rateus);
    return t;
}

void StandInLevel::start() { setAspect(world()); }

void StandInLevel::FinalStep() {
    world().log("finalstep");
    // An empty key unlocks nothing. Only a stored 0 becomes 1, the value the level choice and
    // LockBadge look for. It is written before the scene change so that the level choice finds it
    // when it starts.
    if (!unlockKey.empty() && world().prefs().get(unlockKey) == 0) world().prefs().set(unlockKey, 1);
    world().loadScene("SecondSelectionScene");
}

void StandInLevel::Done() {
    // Draws on the same counter as the level choice, so the placements continue across both.
    showInterstitial(world(), SecondSelectionScene::nextPlacement());
    for (auto& b : endButtons)
        if (hs::GameObject* o = b.get()) o->setActive(true);
}

void StandInLevel::Replay() { world().loadScene("FirstSelectionScene"); }

void StandInLevel::Home() { world().loadScene("MainMenu"); }

void StandInLevel::Rateus() {
    // The callback captures the world rather than this component, so it does not depend on the
    // component still existing when it runs; the world must.
    hs::World* w = &world();
    world().services().gate->ask([w] { w->services().device.openStorePage(w->services().files); });
}

}  // namespace shell
