// SPDX-License-Identifier: MIT
#include "shell/SecondSelectionScene.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"
#include "shell/GameManager.h"
#include "shell/LevelSteps.h"
#include "shell/ObjectHelpers.h"

namespace shell {

// Runs the level choice from unlocking to loading. start reads the saved unlock values and sets up
// the buttons; a tap reaches step1, which stores the level in GameManager and raises isOk. From
// then on update widens the bar each frame, and once it is full shows the ad and loads the level's
// scene. temp1 marks that a choice was made, while isOk marks that the loading is still under way.
int SecondSelectionScene::currentaddnumber = 0;

namespace {
constexpr float kBarFull = 7.27f;  // world units
// From an empty bar, 7.27 / 1.5 gives a wait of about 4.8 seconds.
constexpr float kBarSpeed = 1.5f;  // world units per second
}  // namespace

const hs::ComponentType& SecondSelectionScene::type() {
    static const hs::ComponentType t =
        hs::ComponentType::make<SecondSelectionScene>("SecondSelectionScene")
            .field("nativead", &SecondSelectionScene::nativead)
            .field("FillingBar", &SecondSelectionScene::FillingBar)
            .field("LoadingBg", &SecondSelectionScene::LoadingBg)
            .op("step1", &SecondSelectionScene::step1, hs::argFixed(1, 3))
            .op("BackBtn", &SecondSelectionScene::BackBtn)
            .needs({"Button1", "Button2", "Button3"});
    return t;
}

int SecondSelectionScene::nextPlacement() {
    currentaddnumber = currentaddnumber + 1;
    // After 5 the sum is 6, which becomes 1, so 0 is never returned.
    if (currentaddnumber > 5) currentaddnumber = 1;
    return currentaddnumber;
}

void SecondSelectionScene::awake() {
    isOk = false;
}

namespace {
// The last level open is the next to play: the first of these that takes taps.
constexpr Step kChoice[] = {
    {0, "level 3", "Button3"}, {0, "level 2", "Button2"}, {0, "level 1", "Button1"}};
}  // namespace

std::optional<hs::NextMove> SecondSelectionScene::nextMove() {
    if (temp1) return std::nullopt;  // a level is chosen and loading
    // The `shell::` is needed because this method hides the free function of the same name. The
    // rows have no tool and no `live`, so they can only yield taps on their buttons.
    return shell::nextMove(world(), kChoice);
}

void SecondSelectionScene::start() {
    setAspect(world());
    GameManager::Instance().enterLevel();
    unlock(level2_saves, "Button2");
    unlock(level3_saves, "Button3");
}

void SecondSelectionScene::unlock(const char* key, const char* button) {
    hs::GameObject* b = world().find(button);
    if (!b) return;
    const int saved = world().prefs().get(key);
    auto* image = b->get<hs::UIImage>();
    // Any value other than 0 and 1 leaves the button as the scene has it. The locked case changes
    // only the tint and the animator, not whether the button takes taps.
    if (saved == 0) {
        if (image) image->color = {1, 1, 1, 0.5f};
        setAnimator(b, false);
    } else if (saved == 1) {
        if (image) image->color = {1, 1, 1, 1};
        setAnimator(b, true);
        setButton(b, true);
    }
}

void SecondSelectionScene::step1(int temp) {
    // The first choice holds: later calls return here, so the level cannot change while the bar
    // fills.
    if (temp1) return;
    temp1 = true;
    GameManager::Instance().lv = temp;
    world().log("lv" + std::to_string(temp));
    isOk = true;
    if (auto* n = nativead.get()) n->setActive(true);
    for (int i = 1; i <= 2; ++i) setButton(world().find("Button" + std::to_string(i)), false);
}

void SecondSelectionScene::BackBtn() {
    world().loadScene("FirstSelectionScene");
}

void SecondSelectionScene::update(float dt) {
    world().services().device.forceLandscapeLeft();
    GameManager& gm = GameManager::Instance();
    gm.enterLevel();
    if (world().input().backReleasedThisFrame()) world().loadScene("FirstSelectionScene");
    if (!isOk) return;
    if (auto* bg = LoadingBg.get()) bg->setActive(true);
    // The bar is a sliced sprite, in the world or in the UI layer.
    hs::Vec2* size = nullptr;
    if (hs::GameObject* bar = FillingBar.get()) {
        // The Sprite wins when the bar has both components.
        if (auto* s = bar->get<hs::Sprite>())
            size = &s->size;
        else if (auto* img = bar->get<hs::UIImage>())
            size = &img->size;
    }
    // The width grows by elapsed time, not by frames: 0.02 s adds 0.03 units. The last step may
    // pass the full width slightly. With no bar to fill, the loading ends at once.
    if (size && size->x < kBarFull) {
        size->x = size->x + dt * kBarSpeed;
        return;
    }
    // Lowered before the ad and the load, so later frames do not start them again.
    isOk = false;
    const int placement = nextPlacement();
    if (auto* n = nativead.get()) n->setActive(false);
    showInterstitial(world(), placement);
    // The scene's name is built from the stored level: 2 loads "Scene2".
    world().loadScene("Scene" + std::to_string(gm.lv));
}

}  // namespace shell
