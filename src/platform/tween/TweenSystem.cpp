// SPDX-License-Identifier: MIT
#include "platform/tween/TweenSystem.h"

namespace hs {

void TweenSystem::advance(float) {}
void TweenSystem::forgetOwner(const Component&) {}
void TweenSystem::objectGone(ObjectId) {}
void TweenSystem::clear() {}
std::size_t TweenSystem::count() const { return 0; }

}  // namespace hs
