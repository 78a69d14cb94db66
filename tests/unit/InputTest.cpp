// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/app/EventPump.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSystem.h"
#include "platform/input/TouchArea.h"
#include "platform/render/Camera.h"

using namespace hs;
using hs::test::journal;
using hs::test::Recorder;

namespace {

// Drives pointer input from raw events to the objects that receive it. The plain tests feed an
// Input, directly or through SDL events, and call latch() to close a frame, because the queries
// describe the latched frame and not the queue. The PointerTest cases use a World instead, where a
// pixel is matched against TouchAreas and Recorder notes the calls in a shared journal. Pixels and
// world points are converted through the camera and the current view, so both must be set up
// before a press is placed.
constexpr float kDt = 1.0f / 60;

// One case: a window size, the view expected inside it, and a pixel with the world point it must
// map to. Pixels count down from the top left while world y goes up, so pixel {0, 0} of a full
// view is {-5.25, 3.5}.
struct Letterbox {
    float w, h;
    PixelRect view;
    Vec2 pixel;
    Vec3 world;  // at the default camera: size 3.5, aspect 1.5, at the origin
};

// The view is the largest 1.5:1 rectangle centred in the window. At 1600x900 the height limits it:
// 900 * 1.5 = 1350 wide, leaving (1600 - 1350) / 2 = 125 on each side. At 1350x1000 the width
// does: 1350 / 1.5 = 900 high, leaving 50 above and below.
const Letterbox kLetterboxes[] = {
    {1350, 900, {0, 0, 1350, 900}, {0, 0}, {-5.25f, 3.5f, 0}},
    {1350, 900, {0, 0, 1350, 900}, {675, 450}, {0, 0, 0}},
    {1600, 900, {125, 0, 1350, 900}, {125, 900}, {-5.25f, -3.5f, 0}},  // bars left and right
    {1600, 900, {125, 0, 1350, 900}, {1475, 450}, {5.25f, 0, 0}},
    {1350, 1000, {0, 50, 1350, 900}, {675, 50}, {0, 3.5f, 0}},           // bars top and bottom
    {2400, 1080, {390, 0, 1620, 1080}, {1200, 540}, {0, 0, 0}},          // a wide phone
    {1024, 768, {0, 42.6667f, 1024, 682.6667f}, {512, 384}, {0, 0, 0}},  // a 4:3 tablet
    {1024, 768, {0, 42.6667f, 1024, 682.6667f}, {1024, 725.3333f}, {5.25f, -3.5f, 0}},
};

TEST(Letterbox, ScreenToWorldThroughTheLetterboxedView) {
    auto w = test::makeWorld();
    auto& camObj = w->create("Cam");
    auto& cam = camObj.add<Camera>();
    for (const auto& c : kLetterboxes) {
        const PixelRect v = cam.viewport(c.w, c.h);
        EXPECT_NEAR(v.x, c.view.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.view.y, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.w, c.view.w, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.h, c.view.h, 1e-3) << c.w << "x" << c.h;
        const Vec3 p = cam.screenToWorld(c.pixel, v);
        EXPECT_NEAR(p.x, c.world.x, 1e-3)
            << c.w << "x" << c.h << " at " << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(p.y, c.world.y, 1e-3)
            << c.w << "x" << c.h << " at " << c.pixel.x << "," << c.pixel.y;
        // The way back starts from the computed point, so both directions must agree. The
        // tolerance is wider because a world unit is over 90 pixels in these views, which
        // magnifies rounding.
        const Vec2 back = cam.worldToScreen(p, v);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-2);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-2);
    }
}

// The top right pixel lies half a view from the camera: size 7 is the half height and 7 * 1.5 =
// 10.5 the half width, so a camera at {2, 1} gives {12.5, 8}.
TEST(Letterbox, FollowsTheCameraPositionAndSize) {
    auto w = test::makeWorld();
    auto& camObj = w->create("Cam");
    camObj.setLocalPosition({2, 1, -10});
    auto& cam = camObj.add<Camera>();
    cam.size = 7;
    const Vec3 p = cam.screenToWorld({1350, 0}, {0, 0, 1350, 900});
    EXPECT_NEAR(p.x, 2 + 10.5f, 1e-4);
    EXPECT_NEAR(p.y, 1 + 7, 1e-4);
}

// The view spans x from 125 to 1475, so x = 50 and x = 10 both fall in the left bar.
TEST(Input, PressesInTheBarsAreDroppedNotMovedToTheEdge) {
    Input in;
    in.setView({125, 0, 1350, 900});
    in.pointerDown(1, {50, 450});  // in the left bar
    in.latch();
    EXPECT_FALSE(in.primaryPressed());
    EXPECT_EQ(in.touchCount(), 0u);
    // A release whose press was dropped must leave no trace: it is latched together with the next
    // finger's press, which has to count as a normal one.
    in.pointerUp(1, {50, 450});
    in.pointerDown(2, {600, 450});
    in.pointerMove(2, {10, 450});  // slides into the bar: the move is dropped
    in.latch();
    EXPECT_TRUE(in.primaryPressed());
    EXPECT_EQ(in.primaryPosition(), (Vec2{600, 450}));
}

TEST(Input, TheFirstFingerDownWins) {
    Input in;
    in.pointerDown(7, {100, 100});
    in.pointerDown(8, {500, 500});
    in.latch();
    EXPECT_TRUE(in.primaryPressed());
    EXPECT_EQ(in.primaryPosition(), (Vec2{100, 100}));
    EXPECT_EQ(in.touchCount(), 2u);
    // Both events belong to a finger that is not the primary, so the primary stays held and
    // reports no release.
    in.pointerMove(8, {520, 500});
    in.pointerUp(8, {520, 500});  // the second finger leaves: nothing for the primary
    in.latch();
    EXPECT_FALSE(in.primaryReleased());
    EXPECT_TRUE(in.primaryHeld());
    in.pointerDown(-1, {0, 0});  // the mouse cannot take over while a finger holds
    in.pointerMove(7, {110, 100});
    in.latch();
    EXPECT_EQ(in.primaryPosition(), (Vec2{110, 100}));
    // Only finger 7 counts here: finger 8 was lifted in the frame before, and the mouse adds no
    // touch. The delta covers the move from {100, 100} to {110, 100}.
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touches()[0].delta, (Vec2{10, 0}));
    in.pointerUp(7, {110, 100});
    in.latch();
    EXPECT_TRUE(in.primaryReleased());
    EXPECT_FALSE(in.primaryPressed()) << "the waiting mouse does not become primary";
}

// Both events are queued before the first latch(). If they were applied together, code that asks
// once a frame would miss the tap, so the release waits for the next latch() even though no new
// event arrives.
TEST(Input, ATapWithinOneFrameIsAPressThenAReleaseInTheNextFrame) {
    Input in;
    in.pointerDown(Input::kMouse, {10, 10});
    in.pointerUp(Input::kMouse, {10, 10});
    in.latch();
    EXPECT_TRUE(in.primaryPressed());
    EXPECT_TRUE(in.primaryHeld());
    EXPECT_FALSE(in.primaryReleased());
    in.latch();
    EXPECT_TRUE(in.primaryReleased());
    EXPECT_FALSE(in.primaryHeld());
}

TEST(Input, BackKeyCountsOnlyInTheFrameOfItsRelease) {
    Input in;
    in.backReleased();
    in.latch();
    EXPECT_TRUE(in.backReleasedThisFrame());
    in.latch();
    EXPECT_FALSE(in.backReleasedThisFrame());
}

TEST(EventPump, TouchesAreNotCountedTwiceThroughTheirMouseCopies) {
    Input in;
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    // SDL gives finger positions as fractions of the window, so they are scaled by the size passed
    // in: 0.5 * 1350 = 675 and 0.25 * 900 = 225.
    translate(e, in, 1350, 900);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes up from touches with this id. The position {5, 5} differs
    // from the finger's, so a copy that got through would show.
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 5;
    m.button.y = 5;
    translate(m, in, 1350, 900);
    in.latch();
    EXPECT_EQ(in.primaryPosition(), (Vec2{675, 225}));
    EXPECT_EQ(in.touchCount(), 1u);

    SDL_Event esc{};
    esc.type = SDL_KEYUP;
    esc.key.keysym.sym = SDLK_ESCAPE;
    translate(esc, in, 1350, 900);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_TRUE(translate(bg, in, 1350, 900).background);
    in.latch();
    EXPECT_TRUE(in.backReleasedThisFrame());
    EXPECT_TRUE(in.primaryReleased()) << "going to the background lets go of the finger";
}

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        w = test::makeWorld();
        auto& cam = w->create("Cam");
        cam.setLocalPosition({0, 0, -10});
        cam.add<Camera>();
        w->input().setView({0, 0, 1350, 900});
        // The order is looked up by name at the time of the call. A name without an entry, such as
        // the camera's, gets order 0.
        w->pointer().setOrderOf([this](const GameObject& o) { return orders[o.name()]; });
    }
    // Makes a 2 by 2 area that records its calls. Orders are keyed by name, so two areas of one
    // test need different names to have different orders.
    GameObject& area(const std::string& name, Vec3 at, int order) {
        auto& o = w->create(name);
        o.setLocalPosition(at);
        o.add<TouchArea>().size = {2, 2};
        o.add<Recorder>();
        orders[name] = order;
        return o;
    }
    // Gives the pixel at which a world point is seen, using the view stored in Input, so setView()
    // has to come first.
    Vec2 px(Vec3 p) { return w->mainCamera()->worldToScreen(p, w->input().view()); }
    std::unique_ptr<World> w;
    std::map<std::string, int> orders;
};

TEST_F(PointerTest, TheTopmostAreaGetsThePressAndTheReleaseGoesToIt) {
    area("Low", {0, 0, 0}, 1);
    area("High", {0.5f, 0, 0}, 5);
    area("Late", {-0.5f, 0, 0}, 5);  // same order as High, later in the hierarchy: on top
    // A first frame gets the new objects going; clearing the journal afterwards leaves only what
    // the pointer frames add.
    w->runFrame(kDt);
    journal().clear();
    w->input().pointerDown(Input::kMouse, px({0, 0, 0}));
    w->runFrame(kDt);
    w->input().pointerMove(Input::kMouse, px({4, 3, 0}));  // far off every area
    w->runFrame(kDt);
    w->input().pointerUp(Input::kMouse, px({4, 3, 0}));
    w->runFrame(kDt);
    // Recorder also notes every update, which would bury the pointer calls. Three frames leave
    // four of them, as the pointer already counts as held in the frame of its press and so is
    // dragged there too.
    std::vector<std::string> pointer;
    for (const auto& j : journal())
        if (j.find(":update") == std::string::npos) pointer.push_back(j);
    EXPECT_EQ(pointer,
              (std::vector<std::string>{"Late:press", "Late:drag", "Late:drag", "Late:release"}));
}

TEST_F(PointerTest, ShapesAndInactiveAreas) {
    auto& circle = area("Circle", {0, 0, 0}, 0);
    auto* a = circle.get<TouchArea>();
    a->shape = "circle";
    a->radius = 1;
    // The point is sqrt(0.98), about 0.99, from the centre and so inside radius 1; {0.8, 0.8} is
    // about 1.13 away.
    EXPECT_EQ(w->pointer().hit(px({0.7f, 0.7f, 0})), &circle);
    EXPECT_EQ(w->pointer().hit(px({0.8f, 0.8f, 0})), nullptr)
        << "outside the circle, inside its box";
    a->shape = "polygon";
    // The slanted side is x + y = 2: {0.5, 0.5} sums to 1 and is inside, {1.2, 1.2} sums to 2.4
    // and is outside.
    a->points = {{0, 0}, {2, 0}, {0, 2}};
    EXPECT_EQ(w->pointer().hit(px({0.5f, 0.5f, 0})), &circle);
    EXPECT_EQ(w->pointer().hit(px({1.2f, 1.2f, 0})), nullptr);
    circle.setLocalScale({-1, 1, 1});  // mirrored: the triangle now lies left
    EXPECT_EQ(w->pointer().hit(px({-0.5f, 0.5f, 0})), &circle);
    circle.setActive(false);
    EXPECT_EQ(w->pointer().hit(px({-0.5f, 0.5f, 0})), nullptr);
}

TEST_F(PointerTest, TheUiLayerTakesAPressBeforeTheWorld) {
    area("Tool", {0, 0, 0}, 0);
    std::vector<PointerSystem::Phase> ui;
    w->pointer().setUiLayer([&](PointerSystem::Phase p, Vec2) {
        ui.push_back(p);
        // Returning true claims the press, so the area under the same pixel must not get it.
        return true;
    });
    w->runFrame(kDt);
    journal().clear();
    w->input().pointerDown(Input::kMouse, px({0, 0, 0}));
    w->input().pointerUp(Input::kMouse, px({0, 0, 0}));
    // Two frames are needed: the press and release were queued together, and the release is held
    // over to the second.
    w->runFrame(kDt);
    w->runFrame(kDt);
    EXPECT_EQ(ui, (std::vector<PointerSystem::Phase>{PointerSystem::Phase::Press,
                                                     PointerSystem::Phase::Hold,
                                                     PointerSystem::Phase::Release}));
    for (const auto& j : journal()) EXPECT_EQ(j.find("press"), std::string::npos) << j;
}

}  // namespace
