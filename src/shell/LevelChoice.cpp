// SPDX-License-Identifier: MIT
#include "shell/LevelChoice.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIImage.h"
#include "shell/IdleHint.h"
#include "shell/LevelSteps.h"
#include "shell/ObjectHelpers.h"
#include "shell/Session.h"

namespace shell {

namespace {
constexpr float kBarFull = 7.27f;  // world units
constexpr float kBarSpeed = 1.5f;  // world units per second

// The last level open is the next to play: the first of these that takes taps.
const Row kChoice[] = {{.what = "level 3", .opens = "Button3"},
                       {.what = "level 2", .opens = "Button2"},
                       {.what = "level 1", .opens = "Button1"}};

// The scene's hint hand, if it has one.
IdleHint* hintOf(hs::World& world) {
    for (hs::Component* c : world.components())
        if (&c->type() == &IdleHint::type() && c->activeAndEnabled())
            return static_cast<IdleHint*>(c);
    return nullptr;
}
}  // namespace

const hs::ComponentType& LevelChoice::type() {
    static const hs::ComponentType t = hs::ComponentType::make<LevelChoice>("SecondSelectionScene")
                                           .field("nativead", &LevelChoice::loadingAd)
                                           .field("FillingBar", &LevelChoice::loadingBar)
                                           .field("LoadingBg", &LevelChoice::loadingScreen)
                                           .op("step1", &LevelChoice::choose, hs::argFixed(1, 3))
                                           .op("Locked", &LevelChoice::locked, hs::argFixed(2, 3))
                                           .op("BackBtn", &LevelChoice::back)
                                           .needs({"Button1", "Button2", "Button3"});
    return t;
}

std::optional<hs::NextMove> LevelChoice::nextMove() {
    if (chosen_) return std::nullopt;  // a level is chosen and loading
    return firstMove(world(), kChoice);
}

void LevelChoice::start() {
    setAspect(world());
    showLock(level2_saves, "Button2");
    showLock(level3_saves, "Button3");
}

void LevelChoice::showLock(const char* key, const char* button) {
    hs::GameObject* b = world().find(button);
    if (!b) return;
    const int saved = world().prefs().get(key);
    auto* image = b->get<hs::UIImage>();
    if (saved == 0) {
        if (image) image->color = {1, 1, 1, 0.5f};
        setAnimator(b, false);
    } else if (saved == 1) {
        if (image) image->color = {1, 1, 1, 1};
        setAnimator(b, true);
        setButton(b, true);
    }
}

void LevelChoice::choose(int level) {
    if (chosen_) return;
    chosen_ = true;
    session(world()).level = level;
    world().log("lv" + std::to_string(level));
    loading_ = true;
    if (auto* n = loadingAd.get()) n->setActive(true);
    for (int i = 1; i <= 2; ++i) setButton(world().find("Button" + std::to_string(i)), false);
}

void LevelChoice::locked(int level) {
    if (chosen_) return;
    // A child who taps a locked level is looking for what to play: the
    // padlock says "not this one" and the hint points at the open one now.
    setAnimator(wiggling_.get(), false);  // another padlock's wiggle ends
    wiggling_ = world().find("Lock" + std::to_string(level) + "Padlock");
    setAnimator(wiggling_.get(), true);
    wiggleLeft_ = kWiggleTime;
    if (IdleHint* hint = hintOf(world())) hint->showSoon();
}

void LevelChoice::back() {
    world().loadScene("FirstSelectionScene");
}

void LevelChoice::update(float dt) {
    world().services().device.forceLandscapeLeft();
    if (wiggleLeft_ > 0 && (wiggleLeft_ -= dt) <= 0) setAnimator(wiggling_.get(), false);
    if (world().input().backReleasedThisFrame()) world().loadScene("FirstSelectionScene");
    if (!loading_) return;
    if (auto* bg = loadingScreen.get()) bg->setActive(true);
    // The bar is a sliced sprite, in the world or in the UI layer.
    hs::Vec2* size = nullptr;
    if (hs::GameObject* bar = loadingBar.get()) {
        if (auto* s = bar->get<hs::Sprite>())
            size = &s->size;
        else if (auto* img = bar->get<hs::UIImage>())
            size = &img->size;
    }
    if (size && size->x < kBarFull) {
        size->x = size->x + dt * kBarSpeed;
        return;
    }
    loading_ = false;
    Session& s = session(world());
    const int placement = s.nextPlacement();
    if (auto* n = loadingAd.get()) n->setActive(false);
    showInterstitial(world(), placement);
    world().loadScene("Scene" + std::to_string(s.level));
}

}  // namespace shell
