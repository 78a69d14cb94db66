// SPDX-License-Identifier: MIT
// A world drawn into 105 x 70 pixels (ten per canvas unit) with the real
// assets, the UI layer, house ads and the parental gate installed as the app
// does, a touch area over the whole view that counts presses, and a UI button.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/ads/HouseAds.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/Input.h"
#include "platform/input/TouchArea.h"
#include "platform/log/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"

namespace hs::test {

/// Counts what reaches the game: presses on its touch area, clicks of a
/// button bound to `hit`, frames, and back keys seen in update().
class GameSide : public Component {
public:
    static const ComponentType& type() {
        static const ComponentType t =
            ComponentType::make<GameSide>("GameSide").op("hit", &GameSide::hit);
        return t;
    }
    void hit() { ++clicks; }
    void onPointerDown(const PointerEvent&) override { ++presses; }
    void update(float) override {
        ++frames;
        if (world().input().backReleasedThisFrame()) ++backs;
    }
    int presses = 0, clicks = 0, frames = 0, backs = 0;
};

class OverlayFixture : public RenderFixture {
protected:
    explicit OverlayFixture(bool drawAds = true) : RenderFixture(105, 70) {
        registry.add(GameSide::type());
        world->services().files = Files(HANDSPA_ASSETS);
        camera->size = 3.5f;
        GameObject& g = world->create("Game");
        g.add<TouchArea>().size = {20, 20};
        game = &g.add<GameSide>();
        ads = &HouseAds::install(*world, renderer, ui, drawAds);
        ParentalGate::install(*world, renderer, ui);
        gate = world->services().gate.get();
        frame();  // hands the view to the input
    }

    static Vec2 px(Vec2 canvas) { return Canvas::toScreen(canvas, {0, 0, 105, 70}); }

    /// A UI button at a canvas point that clicks GameSide.hit.
    Button& button(const char* name, Vec2 at, Vec2 size = {1, 1}) {
        GameObject& o = world->create(name);
        o.setLocalPosition({at.x, at.y, 0});
        o.add<UIImage>().size = size;
        auto& b = o.add<Button>();
        b.onClick = Call{"Game", "GameSide", "hit", false, 0, ObjectRef(&game->gameObject())};
        return b;
    }

    void frame() {
        world->runFrame(1 / 60.0f);
        renderer.draw(*world);
    }
    /// Press in one frame, release in the next, as a finger's tap.
    void tap(Vec2 canvas) {
        world->input().pointerDown(Input::kMouse, px(canvas));
        frame();
        world->input().pointerUp(Input::kMouse, px(canvas));
        frame();
    }
    void back() {
        world->input().backPressed();
        world->input().backReleased();
        frame();
    }

    /// The trace lines that begin with '@' or "ads:", in order.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& l : world->trace().lines())
            if (l.rfind("@ad", 0) == 0 || l.rfind("@gate", 0) == 0 || l.rfind("@url", 0) == 0 ||
                l.rfind("@error", 0) == 0 || l.rfind("ads:", 0) == 0)
                out.push_back(l);
        return out;
    }
    std::size_t count(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : world->trace().lines()) n += l == line;
        return n;
    }

    /// Every pixel of the last frame.
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < renderer.height(); ++y)
            for (int x = 0; x < renderer.width(); ++x) out.push_back(at(x, y));
        return out;
    }
    std::uint32_t atCanvas(Vec2 canvas) const {
        const Vec2 p = px(canvas);
        return at(int(p.x), int(p.y));
    }

    UiSystem ui{*world};
    GameSide* game = nullptr;
    HouseAds* ads = nullptr;
    ParentalGate* gate = nullptr;
};

}  // namespace hs::test
