// SPDX-License-Identifier: MIT
#include "shell/BgSoundController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "shell/AudioSwitch.h"

namespace shell {

BgSoundController* BgSoundController::instance = nullptr;

const hs::ComponentType& BgSoundController::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<BgSoundController>("BgSoundController");
    return t;
}

void BgSoundController::awake() {
    // Every scene brings a music object: the parents' switches hold from its first frame.
    applyAudioSwitches(world());
    if (instance && instance != this && instance->alive()) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().keepOnLoad(gameObject());
}

BgSoundController::~BgSoundController() {
    if (instance == this) instance = nullptr;
}

}  // namespace shell
