// SPDX-License-Identifier: MIT
// Small helpers that scene1, drag1 and colider1 share: tints, orders, the
// praise, the level controller and the drag controller by name.
#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace hs {
class World;
class GameObject;
class Sprite;
class EraseMask;
}  // namespace hs

namespace cleaning {

class scene1;

/// The Sprite on an object, or nullptr (also for a null object).
hs::Sprite* spriteOf(hs::GameObject* object);
/// The sprite's tint alpha as stored (unclamped); 0 without a sprite.
float alphaOf(hs::GameObject* object);
/// Sets the tint to (1, 1, 1, a).
void setWhite(hs::GameObject* object, float a);
inline void hide(hs::GameObject* object) {
    setWhite(object, 0);
}
inline void show(hs::GameObject* object) {
    setWhite(object, 1);
}
void setOrder(hs::GameObject* object, int order);
/// The active object with exactly this name (nullptr if none).
hs::GameObject* named(hs::World& world, std::string_view name);
/// The praise sound and burst: all_sound on "particles".
void praise(hs::World& world);
/// The level controller on "Scene1", or nullptr.
scene1* level(hs::World& world);
/// Makes an object draggable / no longer draggable; removing a drag1 the
/// object no longer has does nothing.
void removeDrag(hs::GameObject* object);
/// The erase-mask layer on an object, or nullptr.
hs::EraseMask* layerOf(hs::GameObject* object);
/// Plays / stops the particle effect on an object (and those below it).
void playEffect(hs::GameObject* object);
void stopEffect(hs::GameObject* object);
/// Plays / stops the AudioSource on an object.
void playSound(hs::GameObject* object);
void stopSound(hs::GameObject* object);

}  // namespace cleaning
