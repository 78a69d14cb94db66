// SPDX-License-Identifier: MIT
#include "cleaning/CleaningTools.h"

#include "cleaning/drag1.h"
#include "cleaning/scene1.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/render/EraseMask.h"
#include "platform/render/Sprite.h"
#include "shell/SceneTools.h"

namespace cleaning {

// Gives the level null-tolerant shortcuts from an object, or from a name in the world, to the one
// component a caller wants. The object helpers test the pointer and then the component, so when
// either is missing a setter does nothing and a getter returns nullptr or 0. The result of a
// failed name lookup can therefore go straight into them.
hs::Sprite* spriteOf(hs::GameObject* object) {
    return object ? object->get<hs::Sprite>() : nullptr;
}

float alphaOf(hs::GameObject* object) {
    const hs::Sprite* s = spriteOf(object);
    // A result of 0 can mean a fully transparent sprite or no sprite at all.
    return s ? s->color.a : 0.0f;
}

void setWhite(hs::GameObject* object, float a) {
    // Replaces the whole tint, so an earlier colour is lost along with its alpha.
    if (hs::Sprite* s = spriteOf(object)) s->color = hs::Color{1, 1, 1, a};
}

void setOrder(hs::GameObject* object, int order) {
    if (hs::Sprite* s = spriteOf(object)) s->order = order;
}

hs::GameObject* named(hs::World& world, std::string_view name) {
    return world.find(name);
}

void praise(hs::World& world) {
    shell::callOp(world.find("particles"), "sounding", "all_sound");
}

scene1* level(hs::World& world) {
    hs::GameObject* o = world.find("Scene1");
    return o ? o->get<scene1>() : nullptr;
}

void removeDrag(hs::GameObject* object) {
    if (object) object->remove<drag1>();
}

hs::EraseMask* layerOf(hs::GameObject* object) {
    return object ? object->get<hs::EraseMask>() : nullptr;
}

void playEffect(hs::GameObject* object) {
    if (auto* e = object ? object->get<hs::ParticleEffect>() : nullptr) e->play();
}

void stopEffect(hs::GameObject* object) {
    if (auto* e = object ? object->get<hs::ParticleEffect>() : nullptr) e->stop();
}

void playSound(hs::GameObject* object) {
    if (auto* s = object ? object->get<hs::AudioSource>() : nullptr) s->play();
}

void stopSound(hs::GameObject* object) {
    if (auto* s = object ? object->get<hs::AudioSource>() : nullptr) s->stop();
}

}  // namespace cleaning
