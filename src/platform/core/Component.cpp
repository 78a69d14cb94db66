// SPDX-License-Identifier: MIT
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace hs {

World& Component::world() const {
    return object_->world();
}

// The flag changes even on an inactive or not yet awoken component, but then without a callback.
// Setting the value it already has does nothing.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (removed_ || !awoken_ || !object_->activeInHierarchy()) return;
    on ? onEnable() : onDisable();
}

bool Component::activeAndEnabled() const {
    return enabled_ && !removed_ && object_->activeInHierarchy();
}

}  // namespace hs
