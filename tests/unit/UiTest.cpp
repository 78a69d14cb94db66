// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/input/Input.h"
#include "platform/input/TouchArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"

namespace hs::test {
namespace {

/// Counts clicks through a bound operation, and presses on its touch area.
class Counter : public Component {
public:
    // The strings "Counter" and "hit" are what button() puts in its Call, so renaming either one
    // means changing both places.
    static const ComponentType& type() {
        static const ComponentType t =
            ComponentType::make<Counter>("Counter").op("hit", &Counter::hit);
        return t;
    }
    void hit() { ++clicks; }
    void onPointerDown(const PointerEvent&) override { ++presses; }
    // Two counters keep the paths apart: clicks come from a button's Call, presses from a touch
    // area in the world.
    int clicks = 0, presses = 0;
};

// 105 x 70 pixels: ten pixels per canvas unit, the canvas origin at (52.5, 35).
class UiInput : public RenderFixture {
protected:
    UiInput() : RenderFixture(105, 70) {
        registry.add(Counter::type());
        // Gives the world the scale of the canvas: 3.5 units above and below the centre make 7
        // units for 70 pixels. Tests can then aim at touch areas and images with the same
        // coordinates.
        camera->size = 3.5f;
        counter = &world->create("Ctl").add<Counter>();
        renderer.draw(*world);  // hands the view to the input
    }

    // The rectangle must match the size given to RenderFixture, or presses land beside their
    // targets.
    static Vec2 px(Vec2 canvas) { return Canvas::toScreen(canvas, {0, 0, 105, 70}); }

    // Builds a button whose click runs Counter::hit on the fixture's counter. The image gives it
    // its box: the default 2 x 1 reaches 1 unit to each side and 0.5 up and down from the centre.
    Button& button(const char* name, Vec2 at, Vec2 size = {2, 1}) {
        GameObject& o = world->create(name);
        o.setLocalPosition({at.x, at.y, 0});
        o.add<UIImage>().size = size;
        auto& b = o.add<Button>();
        b.onClick = Call{"Ctl", "Counter", "hit", false, 0, ObjectRef(&counter->gameObject())};
        return b;
    }

    // A pointer step is followed by a whole frame and a draw, so the world has dealt with it
    // before the next one and the pixels show its effect.
    void frame() {
        world->runFrame(1 / 60.0f);
        renderer.draw(*world);
    }
    void press(Vec2 canvas, int finger = Input::kMouse) {
        world->input().pointerDown(finger, px(canvas));
        frame();
    }
    void move(Vec2 canvas, int finger = Input::kMouse) {
        world->input().pointerMove(finger, px(canvas));
        frame();
    }
    void release(Vec2 canvas, int finger = Input::kMouse) {
        world->input().pointerUp(finger, px(canvas));
        frame();
    }

    UiSystem ui{*world};
    Counter* counter = nullptr;
};

TEST_F(UiInput, ClickIsPressAndReleaseOnTheSameEnabledButton) {
    struct Case {
        const char* what;
        bool interactable;
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {"press and release on it", true, {0, 0}, {0.9f, 0.4f}, 1},
        {"released elsewhere", true, {0, 0}, {3, 0}, 0},
        {"pressed elsewhere, released on it", true, {3, 0}, {0, 0}, 0},
        {"not interactable", false, {0, 0}, {0, 0}, 0},
        {"on the other button", true, {0, 2}, {0, 2}, 0},
        {"from one button to the other", true, {0, 2}, {0, 0}, 0},
    };
    auto& b = button("Play", {0, 0});
    auto& other = button("Other", {0, 2});
    // An empty call: this button takes presses but counts nothing, so a click in the rows that use
    // it could only come from Play.
    other.onClick = {};
    for (const auto& c : cases) {
        counter->clicks = 0;
        // Set again for each row, as the rows share one button.
        b.setInteractable(c.interactable);
        press(c.down);
        // The pointer travels to the release point first, as a real drag would, so the release
        // comes where the pointer already is.
        move(c.up);
        release(c.up);
        EXPECT_EQ(counter->clicks, c.clicks) << c.what;
        EXPECT_EQ(b.isInteractable(), c.interactable);
    }
}

TEST_F(UiInput, TheFirstFingerDownWins) {
    button("Play", {0, 0});
    // While finger 1 is down, a full tap by finger 2 on the button counts for nothing.
    press({3, 0}, 1);  // the first finger, beside the button
    press({0, 0}, 2);
    release({0, 0}, 2);
    release({3, 0}, 1);
    EXPECT_EQ(counter->clicks, 0);

    // With both fingers up the next one down leads again. Finger 2 coming and going elsewhere must
    // not cancel the press that finger 1 holds.
    press({0, 0}, 1);
    press({3, 0}, 2);
    release({3, 0}, 2);
    release({0, 0}, 1);
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(UiInput, HeldButtonIsDrawnSmallerWhileTheFingerIsOnIt) {
    auto& b = button("Play", {0, 0}, {2, 2});
    b.gameObject().get<UIImage>()->color = {1, 0, 0, 1};
    GameObject& icon = world->create("Icon", &b.gameObject());  // a child shrinks with it
    icon.setLocalPosition({0.7f, 0, 0});
    auto& dot = icon.add<UIImage>();
    dot.size = {0.2f, 0.2f};
    dot.color = {0, 1, 0, 1};

    // Draws the button at rest first, to compare the held look against.
    renderer.draw(*world);
    EXPECT_EQ(at(62, 35), kRed);  // the right column of the 20 x 20 pixels
    EXPECT_EQ(at(60, 35), kGreen);
    press({0, 0});
    EXPECT_TRUE(b.held());
    // Held, the button is drawn at 0.92: its right edge moves from 10 to 9.2 pixels off the
    // centre, from 62.5 to 61.7, and column 62 shows the background.
    EXPECT_EQ(at(62, 35), kBack);
    EXPECT_EQ(at(60, 35), kRed);
    EXPECT_EQ(at(58, 35), kGreen);  // 0.7 * 0.92 units from the centre
    move({4, 0});                   // off the button: back to its normal look
    // The finger is still down here; being held also needs it to be over the button.
    EXPECT_FALSE(b.held());
    EXPECT_EQ(at(62, 35), kRed);
    release({4, 0});
    EXPECT_EQ(counter->clicks, 0);
}

TEST_F(UiInput, BlockingImageHidesTheWorldUnderIt) {
    GameObject& thing = world->create("Thing");
    thing.add<TouchArea>().size = {2, 2};
    auto& hits = thing.add<Counter>();
    GameObject& cover = world->create("Cover");
    auto& img = cover.add<UIImage>();
    img.size = {1, 1};
    // The label stays in place for all rows, so the last row, with blocks off, also shows that
    // text lets a press through.
    cover.add<Text>().text = "a label never blocks";

    struct Case {
        bool blocks;
        Vec2 at;
        int presses;
    } cases[] = {
        {true, {0, 0}, 0},     // on the image
        {true, {0.8f, 0}, 1},  // beside it, still on the touch area
        {false, {0, 0}, 1},
    };
    // The cover reaches 0.5 from the centre and the touch area 1, so a press at 0.8 misses the
    // first and hits the second.
    for (const auto& c : cases) {
        hits.presses = 0;
        img.blocks = c.blocks;
        press(c.at);
        release(c.at);
        EXPECT_EQ(hits.presses, c.presses) << c.blocks << " at " << c.at.x;
    }
    // A button takes the press even when not interactable.
    hits.presses = 0;
    img.blocks = false;
    auto& b = button("Off", {0, 0}, {1, 1});
    b.interactable = false;
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(hits.presses, 0);
}

TEST_F(UiInput, HitBoxFollowsTheImageAndItsPivot) {
    assets.write(
        "sprites/sprites.json",
        R"({"ppu": 10, "sprites": {"sprites/tab.png": {"w": 20, "h": 10, "pivot": [0, 0]}}})");
    const auto img = assets.fill("tab.png", 20, 10, kRed);
    // The sprite is 20 x 10 pixels at 10 per unit, which gives the 2 x 1 box, as the image sets no
    // size of its own.
    UiSystem fresh(*world);  // reads the new sprites.json
    GameObject& o = world->create("Tab");
    o.add<UIImage>().image = Image{img};
    // 2 x 1 units hanging right and down from the object's position.
    for (auto [canvas, hits] : {std::pair{Vec2{1, -0.5f}, true},
                                {Vec2{1.9f, -0.9f}, true},
                                {Vec2{-0.5f, -0.5f}, false},
                                {Vec2{1, 0.5f}, false}})
        EXPECT_EQ(fresh.hit(px(canvas)) == &o, hits) << canvas.x << "," << canvas.y;
    // Its own size wins over the image.
    o.add<Button>().size = {4, 4};
    // Up and left of the object, where the image does not reach: with its own size the button's
    // box no longer hangs from the image's pivot.
    EXPECT_EQ(fresh.hit(px({-1.5f, 1.5f})), &o);
    EXPECT_EQ(fresh.screenPosition(o).x, 52.5f);
}

TEST_F(UiInput, TouchAreaDrawnOnTopWins) {
    // The three areas lie on the same spot, so only drawing order can decide between them.
    auto area = [&](const char* name, int order, bool withSprite) -> Counter& {
        GameObject& o = world->create(name);
        o.add<TouchArea>().size = {2, 2};
        if (withSprite) o.add<Sprite>().order = order;
        return o.add<Counter>();
    };
    auto& high = area("High", 5, true);
    auto& later = area("Later", 0, true);
    auto& plain = area("Plain", 0, false);  // no sprite: order 0, latest in the hierarchy
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(high.presses, 1);
    EXPECT_EQ(later.presses + plain.presses, 0);
    // With High now lowest, Later and Plain tie at 0 and the later one in the hierarchy gets the
    // press.
    high.gameObject().get<Sprite>()->order = -1;
    press({0, 0});
    release({0, 0});
    EXPECT_EQ(plain.presses, 1);
}

}  // namespace
}  // namespace hs::test
