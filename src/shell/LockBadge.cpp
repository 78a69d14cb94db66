// SPDX-License-Identifier: MIT
#include "shell/LockBadge.h"

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace shell {

const hs::ComponentType& LockBadge::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<LockBadge>("LockBadge").field("key", &LockBadge::key);
    return t;
}

void LockBadge::start() {
    // Only 1 opens a level; any other stored value leaves its button locked.
    if (world().prefs().get(key) == 1) gameObject().setActive(false);
}

}  // namespace shell
