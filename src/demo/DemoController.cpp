// SPDX-License-Identifier: MIT
#include "demo/DemoController.h"

#include "platform/ads/Ads.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/PointerSystem.h"
#include "platform/render/EraseMask.h"
#include "platform/tween/TweenSystem.h"

namespace demo {

// Runs the demo scene: start() sets up the ads and an endless pulse on the star, and update() then
// switches the foam mask and the water each frame by whether the shower is the pressed object.
// Hop() and Rate() hand their work to the tween system and the parental gate, which call back
// later.
const hs::ComponentType& DemoController::type() {
    static const hs::ComponentType t = hs::ComponentType::make<DemoController>("DemoController")
                                           .field("Hand", &DemoController::Hand)
                                           .field("Star", &DemoController::Star)
                                           .field("Foam", &DemoController::Foam)
                                           .field("Shower", &DemoController::Shower)
                                           .op("Hop", &DemoController::Hop)
                                           .op("Rate", &DemoController::Rate);
    return t;
}

void DemoController::start() {
    // The demo asks no one: ads that are never personalised.
    hs::Ads& ads = *world().services().ads;
    // This has to come before showBanner(), which drops a banner asked for earlier.
    ads.init(false);
    ads.showBanner(ads.newBanner(), 0);

    if (auto* star = Star.get()) {
        // The pulse is relative to the scale the star starts with: 0.8 grows to 0.92.
        const hs::Vec3 s = star->localScale();
        world().tweens().scaleTo(*star, s * 1.15f, 0.5f).loops(-1).ease(hs::Ease::InOutSine);
    }
}

void DemoController::update(float) {
    hs::GameObject* foam = Foam.get();
    hs::EraseMask* mask = foam ? foam->get<hs::EraseMask>() : nullptr;
    // With no foam mask the water is not driven either.
    if (!mask) return;
    hs::GameObject* shower = Shower.get();
    const bool held = shower && world().pointer().pressed() == shower;
    mask->ignoreTouch = !held;
    // The water runs while the shower is held.
    if (hs::GameObject* water = shower ? shower->findChild("ShowerWater") : nullptr)
        if (auto* fx = water->get<hs::ParticleEffect>()) {
            // Checking isEmitting() limits play() and stop() to changes, so a running effect is
            // not restarted each frame.
            if (held && !fx->isEmitting()) fx->play();
            if (!held && fx->isEmitting()) fx->stop();
        }
    // The flag latches, so the log line and the sound come once; a coverage of exactly 0.5 is not
    // yet enough.
    if (!washed_ && mask->coverage() < 0.5f) {
        washed_ = true;
        world().log("foam washed");
        if (auto* ding = gameObject().get<hs::AudioSource>()) ding->play();
    }
}

void DemoController::Hop() {
    hs::GameObject* hand = Hand.get();
    // Taps during a hop are ignored and not counted; otherwise position() below could be read in
    // mid-air and become the new landing place.
    if (!hand || world().tweens().isTweening(hand->id())) return;
    ++hops;
    world().log("hop " + std::to_string(hops));
    world().tweens().jump(*hand, hand->position(), 0.6f, 1, 0.5f).onComplete(*this, [this] {
        world().log("landed");
    });
}

void DemoController::Rate() {
    world().log("rate");
    // Only the services are held: the gate may outlive this scene.
    hs::Services& services = world().services();
    services.gate->ask([&services] { services.device.openStorePage(services.files); });
}

}  // namespace demo
