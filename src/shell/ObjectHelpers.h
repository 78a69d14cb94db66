// SPDX-License-Identifier: MIT
// The small operations on scene objects that every controller of the game
// uses. Each takes an object that may be null and then does nothing, as it
// does when the object lacks the component it acts on.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/core/World.h"

namespace hs {
class Sprite;
class EraseMask;
}  // namespace hs

namespace shell {

/// How many hands the hand choice offers; every level has a hand image for each.
inline constexpr int kHandCount = 4;

// --- sprites --------------------------------------------------------------------

/// The Sprite on an object, or nullptr.
hs::Sprite* spriteOf(hs::GameObject* object);
/// The sprite's tint alpha as stored (unclamped); 0 without a sprite.
float alphaOf(hs::GameObject* object);
/// Tints the sprite white at `alpha`: (1, 1, 1, alpha).
void tintWhite(hs::GameObject* object, float alpha);
/// Hides or shows a sprite: tint (1, 1, 1, 0) or (1, 1, 1, 1).
inline void hide(hs::GameObject* object) {
    tintWhite(object, 0);
}
inline void show(hs::GameObject* object) {
    tintWhite(object, 1);
}
void setOrder(hs::GameObject* object, int order);
/// Gives the sprite an image (none: nothing changes).
void setImage(hs::GameObject* object, const hs::Image* image);
/// Gives the sprite a tint (none: nothing changes).
void setTint(hs::GameObject* object, const hs::Color* color);
/// The erase-mask layer on an object, or nullptr.
hs::EraseMask* layerOf(hs::GameObject* object);

// --- objects, buttons, animators, sounds, effects --------------------------------

void setActive(hs::GameObject* object, bool on);
/// Makes the Button take taps or not (a switched-off button ignores them).
void setButton(hs::GameObject* object, bool on);
/// Enables or disables the Button component itself.
void enableButton(hs::GameObject* object, bool on);
/// Makes an object no longer draggable: its drag (any DragBase) goes at the
/// end of the frame; an object without one is left alone.
void removeDrag(hs::GameObject* object);
/// Switches the Animator on or off.
void setAnimator(hs::GameObject* object, bool on);
void playSound(hs::GameObject* object);
void stopSound(hs::GameObject* object);
/// Plays or stops the particle effect on an object (and those below it).
void playEffect(hs::GameObject* object);
void stopEffect(hs::GameObject* object);

// --- the game -------------------------------------------------------------------

/// The praise of every finished step: the Praise on "particles". A scene
/// without it is reported on the trace.
void praise(hs::World& world);
/// A finished move without praise: the small chime ("chime") and its sparkle
/// ("chimeSparkle") at `at`. The praise sets do not move on.
void chime(hs::World& world, hs::Vec3 at);
/// The main camera shows a 3:2 view, letterboxed on any screen.
void setAspect(hs::World& world);
/// Shows an interstitial ad at a placement (fire and forget).
void showInterstitial(hs::World& world, int placement);

/// The component T on the active object named `object` (a level's controller
/// on the object named after its scene), or nullptr.
template <class T>
T* controllerOn(hs::World& world, std::string_view object) {
    hs::GameObject* o = world.find(object);
    return o ? o->get<T>() : nullptr;
}

/// A list's entry, or nullptr when the index is out of its range.
template <class T>
const T* entry(const std::vector<T>& list, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(i)];
}

}  // namespace shell
