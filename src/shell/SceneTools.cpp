// SPDX-License-Identifier: MIT
#include "shell/SceneTools.h"

#include "platform/ads/Ads.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace shell {

// Offers controllers short calls for buttons, animators, sounds, effects, ads and the camera's
// aspect. The object helpers look up a component and quietly do nothing when it or the object is
// missing; callOp also reports whether it found something to run.
void setAspect(hs::World& world) {
    if (hs::Camera* cam = world.mainCamera()) cam->aspect = 1.5f;
}

void setButton(hs::GameObject* object, bool on) {
    if (!object) return;
    if (auto* b = object->get<hs::Button>()) b->setInteractable(on);
}

void setAnimator(hs::GameObject* object, bool on) {
    if (!object) return;
    if (hs::Component* a = object->get("Animator")) a->setEnabled(on);
}

void playSound(hs::GameObject* object) {
    if (!object) return;
    if (auto* s = object->get<hs::AudioSource>()) s->play();
}

bool callOp(hs::GameObject* object, const std::string& component, const std::string& op) {
    if (!object) return false;
    hs::Component* c = object->get(component);
    // The operation comes from the component's own type description, so only operations registered
    // there can be called.
    const hs::OpInfo* info = c ? c->type().op(op) : nullptr;
    if (!info) return false;
    // The argument passed is always 0. The true below means the operation was called, not that it
    // succeeded.
    info->call(*c, 0);
    return true;
}

void showInterstitial(hs::World& world, int placement) {
    world.services().ads->showInterstitial(placement);
}

// The result is dropped, so a missing effect goes unnoticed.
void playEffect(hs::GameObject* object) { callOp(object, "ParticleEffect", "play"); }

}  // namespace shell
