// SPDX-License-Identifier: MIT
#include "demo/DemoDirt.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"

namespace demo {

// Takes one step off the sprite's alpha at each new contact with an object tagged "tool"; the step
// that reaches zero or less also plays the sound, lets the body fall and fires the sparkles.
const hs::ComponentType& DemoDirt::type() {
    static const hs::ComponentType t = hs::ComponentType::make<DemoDirt>("DemoDirt")
                                           .field("fadeStep", &DemoDirt::fadeStep)
                                           .field("Sparkles", &DemoDirt::Sparkles);
    return t;
}

void DemoDirt::onContactBegin(hs::GameObject& other) {
    if (other.tag() != "tool") return;
    auto* sprite = gameObject().get<hs::Sprite>();
    // An alpha of zero or less marks the blob as gone, so later touches cannot repeat the ending.
    if (!sprite || sprite->color.a <= 0) return;
    sprite->color.a -= fadeStep;
    // From alpha 1 with the default step: 0.66, 0.32, then -0.02, so the third touch finishes it.
    if (sprite->color.a > 0) return;
    world().log("dirt gone: " + gameObject().name());
    if (auto* pop = gameObject().get<hs::AudioSource>()) pop->play();
    if (auto* body = gameObject().get<hs::RigidBody>()) body->gravityScale = 1;
    if (hs::GameObject* sparkles = Sparkles.get()) {
        // The effect lives in the world: an earlier burst stays where it was.
        sparkles->setPosition(gameObject().position());
        if (auto* fx = sparkles->get<hs::ParticleEffect>()) fx->play();
    }
}

}  // namespace demo
