// SPDX-License-Identifier: MIT
// Small helpers the shell's and the levels' controllers share.
#pragma once

#include <string>

#include "platform/core/Refs.h"

namespace hs {
class World;
class GameObject;
}  // namespace hs

namespace shell {

/// How many hands the hand choice offers; every level has a hand image for each.
inline constexpr int kHandCount = 4;

/// The main camera shows a 3:2 view, letterboxed on any screen.
void setAspect(hs::World& world);
/// Switches the Button on an object on or off (a switched-off button ignores taps).
void setButton(hs::GameObject* object, bool on);
/// Switches the Animator on an object on or off.
void setAnimator(hs::GameObject* object, bool on);
/// Plays the AudioSource on an object.
void playSound(hs::GameObject* object);
/// Plays the ParticleEffect on an object.
void playEffect(hs::GameObject* object);
/// Shows an interstitial ad at a placement (fire and forget).
void showInterstitial(hs::World& world, int placement);
/// Runs an operation of a component on an object by name, as a button would.
bool callOp(hs::GameObject* object, const std::string& component, const std::string& op);

}  // namespace shell
