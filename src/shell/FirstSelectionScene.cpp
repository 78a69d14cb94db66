// SPDX-License-Identifier: MIT
#include "shell/FirstSelectionScene.h"

#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "shell/GameManager.h"
#include "shell/LevelSteps.h"
#include "shell/ObjectHelpers.h"

namespace shell {

// Runs the hand choice screen: a hand button calls selection() with its number, which is stored in
// the shared GameManager before the next scene loads. The back key, polled in update(), and
// BackBtn() both load the main menu, and nextMove() offers the hint a single step on "Hand0".
const hs::ComponentType& FirstSelectionScene::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<FirstSelectionScene>("FirstSelectionScene")
            .op("selection", &FirstSelectionScene::selection, hs::argFixed(0, kHandCount - 1))
            .op("BackBtn", &FirstSelectionScene::BackBtn)
            .needs({"Hand0"});
    return t;
}

namespace {
// Any hand will do; the hint taps the first.
constexpr Step kChoice[] = {{0, "a hand", "Hand0"}};
}  // namespace

std::optional<hs::NextMove> FirstSelectionScene::nextMove() {
    return shell::nextMove(world(), kChoice);
}

void FirstSelectionScene::start() {
    setAspect(world());
}

// The range 0 to kHandCount - 1 is declared only in type(); a direct call stores `temp` unchecked.
void FirstSelectionScene::selection(int temp) {
    GameManager::Instance().HandSelection = temp;
    world().loadScene("SecondSelectionScene");
}

void FirstSelectionScene::update(float) {
    world().services().device.forceLandscapeLeft();
    if (world().input().backReleasedThisFrame()) world().loadScene("MainMenu");
}

void FirstSelectionScene::BackBtn() {
    world().loadScene("MainMenu");
}

}  // namespace shell
