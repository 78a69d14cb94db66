// SPDX-License-Identifier: MIT
#include "shell/Session.h"

#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace shell {

// Each counter steps before it is returned, remainder first, so 7 % 7 + 1 gives 1 and no 0 comes
// out.
int Session::nextPraiseSet() {
    praiseSet = praiseSet % 7 + 1;
    return praiseSet;
}

int Session::nextPlacement() {
    placement = placement % 5 + 1;
    return placement;
}

Session& session(hs::World& world) {
    return world.services().state<Session>();
}

}  // namespace shell
