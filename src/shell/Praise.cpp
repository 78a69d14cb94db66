// SPDX-License-Identifier: MIT
#include "shell/Praise.h"

#include <string>

#include "platform/core/World.h"
#include "shell/ObjectHelpers.h"
#include "shell/Session.h"

namespace shell {

const hs::ComponentType& Praise::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<Praise>("sounding").op("all_sound", &Praise::play);
    return t;
}

void Praise::start() {
    setAspect(world());
}

void Praise::play() {
    // Asked once per praise, so all three names share a number: 2 gives "task2", "greet2" and
    // "pr2". Asking again for each would mix the sets.
    const std::string n = std::to_string(session(world()).nextPraiseSet());
    // A name that is not found gives null, which the helpers skip; the rest of the set still
    // plays.
    playSound(world().find("task" + n));
    playSound(world().find("greet" + n));
    playEffect(world().find("pr" + n));
}

}  // namespace shell
