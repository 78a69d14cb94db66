// SPDX-License-Identifier: MIT
#include "shell/Music.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "shell/AudioSwitch.h"

namespace shell {

const hs::ComponentType& Music::type() {
    static const hs::ComponentType t = hs::ComponentType::make<Music>("BgSoundController");
    return t;
}

void Music::awake() {
    // Every scene brings a music object: the parents' switches hold from its first frame.
    applyAudioSwitches(world());
    for (const hs::Component* c : world().components())
        if (c != this && c->alive() && dynamic_cast<const Music*>(c)) {
            world().destroy(gameObject());
            return;
        }
    world().keepOnLoad(gameObject());
}

}  // namespace shell
