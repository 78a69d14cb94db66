// SPDX-License-Identifier: MIT
#include "shell/HandChoice.h"

#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "shell/LevelSteps.h"
#include "shell/ObjectHelpers.h"
#include "shell/Session.h"

namespace shell {

// Turns a tap on a hand into a stored index and a scene change: choose() writes the index to the
// session, which Level::awake() later reads to pick its hand image. The back key and the on-screen
// button both lead to the main menu.
const hs::ComponentType& HandChoice::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<HandChoice>("FirstSelectionScene")
            .op("selection", &HandChoice::choose, hs::argFixed(0, kHandCount - 1))
            .op("BackBtn", &HandChoice::back)
            .needs({"Hand0"});
    return t;
}

namespace {
// Any hand will do; the hint taps the first.
const Row kChoice[] = {{.what = "a hand", .opens = "Hand0"}};
}  // namespace

std::optional<hs::NextMove> HandChoice::nextMove() {
    return firstMove(world(), kChoice);
}

void HandChoice::start() {
    setAspect(world());
}

void HandChoice::choose(int hand) {
    // Stored before the load is requested, so the next scene cannot start with the previous
    // choice.
    session(world()).hand = hand;
    world().loadScene("SecondSelectionScene");
}

void HandChoice::update(float) {
    world().services().device.forceLandscapeLeft();
    // Polled each frame, and it reacts to the key's release, not its press.
    if (world().input().backReleasedThisFrame()) world().loadScene("MainMenu");
}

void HandChoice::back() {
    world().loadScene("MainMenu");
}

}  // namespace shell
