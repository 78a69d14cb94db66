// SPDX-License-Identifier: MIT
#include "shell/ObjectHelpers.h"

#include "platform/ads/Ads.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Services.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/EraseMask.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "shell/DragBase.h"
#include "shell/Praise.h"

namespace shell {

// The null check for all the sprite helpers sits here, so they test only the result.
hs::Sprite* spriteOf(hs::GameObject* object) {
    return object ? object->get<hs::Sprite>() : nullptr;
}

// A missing sprite and a fully transparent one both give 0; use spriteOf() to tell them apart.
float alphaOf(hs::GameObject* object) {
    const hs::Sprite* s = spriteOf(object);
    return s ? s->color.a : 0.0f;
}

// Replaces the whole colour, not just the alpha: a tint given by setTint() is lost after hide()
// and show().
void tintWhite(hs::GameObject* object, float alpha) {
    if (hs::Sprite* s = spriteOf(object)) s->color = hs::Color{1, 1, 1, alpha};
}

void setOrder(hs::GameObject* object, int order) {
    if (hs::Sprite* s = spriteOf(object)) s->order = order;
}

// The null that entry() returns for an index out of range can be passed straight in: the sprite
// then keeps its image.
void setImage(hs::GameObject* object, const hs::Image* image) {
    if (hs::Sprite* s = spriteOf(object); s && image) s->image = *image;
}

void setTint(hs::GameObject* object, const hs::Color* color) {
    if (hs::Sprite* s = spriteOf(object); s && color) s->color = *color;
}

hs::EraseMask* layerOf(hs::GameObject* object) {
    return object ? object->get<hs::EraseMask>() : nullptr;
}

void setActive(hs::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

void setButton(hs::GameObject* object, bool on) {
    if (auto* b = object ? object->get<hs::Button>() : nullptr) b->setInteractable(on);
}

// Sets the component's enabled state, while setButton() sets whether it is interactable; these are
// two separate switches.
void enableButton(hs::GameObject* object, bool on) {
    if (auto* b = object ? object->get<hs::Button>() : nullptr) b->setEnabled(on);
}

void removeDrag(hs::GameObject* object) {
    if (object) object->remove<DragBase>();
}

// The Animator is looked up by its name and handled as a plain Component, since setEnabled() is
// all that is needed.
void setAnimator(hs::GameObject* object, bool on) {
    if (hs::Component* a = object ? object->get("Animator") : nullptr) a->setEnabled(on);
}

void playSound(hs::GameObject* object) {
    if (auto* s = object ? object->get<hs::AudioSource>() : nullptr) s->play();
}

void stopSound(hs::GameObject* object) {
    if (auto* s = object ? object->get<hs::AudioSource>() : nullptr) s->stop();
}

void playEffect(hs::GameObject* object) {
    if (auto* e = object ? object->get<hs::ParticleEffect>() : nullptr) e->play();
}

void stopEffect(hs::GameObject* object) {
    if (auto* e = object ? object->get<hs::ParticleEffect>() : nullptr) e->stop();
}

// Only an active "particles" counts. Without one the error is logged and the caller carries on, so
// a level does not stall for want of praise.
void praise(hs::World& world) {
    if (Praise* p = controllerOn<Praise>(world, "particles")) {
        p->play();
        return;
    }
    world.error("no praise: the scene has no active \"particles\" with a sounding");
}

void chime(hs::World& world, hs::Vec3 at) {
    hs::GameObject* chime = world.find("chime");
    if (!chime) return;
    playSound(chime);
    // The sparkle is the chime's first child, whatever its name, so the order of the children
    // matters. It is moved before it plays so that the burst starts at the right place. Without a
    // child the sound still plays.
    if (hs::GameObject* sparkle = chime->child(0)) {
        sparkle->setPosition(at);
        playEffect(sparkle);
    }
}

// Sets a fixed value, so several controllers of one scene may call it in any order.
void setAspect(hs::World& world) {
    if (hs::Camera* cam = world.mainCamera()) cam->aspect = 1.5f;
}

void showInterstitial(hs::World& world, int placement) {
    world.services().ads->showInterstitial(placement);
}

}  // namespace shell
