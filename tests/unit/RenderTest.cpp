// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "RenderFixture.h"
#include "platform/input/Input.h"
#include "platform/log/Trace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace hs::test {
namespace {

using SpriteDraw = RenderFixture;

// Pixels inside [x0, x1) x [y0, y1) have `inside`, all others of the window the background.
void expectRect(const RenderFixture& f, const Renderer& r, int x0, int y0, int x1, int y1,
                std::uint32_t inside, const std::string& label) {
    int wrong = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (r.pixel(x, y) != (in ? inside : kBack)) ++wrong;
        }
    EXPECT_EQ(wrong, 0) << label;
}

TEST_F(SpriteDraw, PivotAndPositionPlaceTheImage) {
    assets.write("sprites/sprites.json", R"({"ppu": 1, "sprites": {
        "sprites/topleft.png": {"w": 4, "h": 2, "pivot": [0, 0]},
        "bottomright.png": {"w": 4, "h": 2, "pivot": [1, 1]}}})");
    // 30 x 20 pixels at one pixel per unit: the world origin is pixel (15, 10).
    struct Case {
        const char* image;
        Vec3 at;
        int x0, y0, x1, y1;
    } cases[] = {
        {"centre.png", {0, 0, 0}, 13, 9, 17, 11},       // no entry: pivot in the middle
        {"topleft.png", {0, 0, 0}, 15, 10, 19, 12},     // the top-left corner at the position
        {"bottomright.png", {0, 0, 0}, 11, 8, 15, 10},  // key written without "sprites/"
        {"centre.png", {3, 2, 0}, 16, 7, 20, 9},        // y up: +2 is two rows higher
    };
    for (const auto& c : cases) {
        auto w = std::make_unique<World>(registry);
        world.swap(w);
        world->services().files = Files(assets.root());
        world->create("Camera").add<Camera>().size = 10;
        world->mainCamera()->background = camera->background;
        sprite("s", assets.fill(c.image, 4, 2, kRed), c.at);
        renderer.draw(*world);
        expectRect(*this, renderer, c.x0, c.y0, c.x1, c.y1, kRed, c.image);
        world.swap(w);
    }
}

TEST_F(SpriteDraw, TintAlphaIsClampedWhenDrawn) {
    auto& s = sprite("s", assets.fill("white.png", 2, 2, kWhite));
    struct Case {
        Color color;
        std::uint32_t expected;
    } cases[] = {
        // clang-format off
        {{1, 1, 1, 1.7f},  kWhite},  // above 1 draws as 1
        {{1, 1, 1, -0.3f}, kBack},   // below 0 draws nothing
        {{1, 1, 1, 0},     kBack},
        {{1, 0, 0, 1},     kRed},    // the tint multiplies the colours
        {{0, 0, 1, 3},     kBlue},
        // clang-format on
    };
    for (const auto& c : cases) {
        s.color = c.color;
        EXPECT_EQ(draw(15, 10), c.expected) << c.color.a;
        EXPECT_EQ(s.color.a, c.color.a) << "stored as set";
    }
    s.color = {1, 1, 1, 0.5f};
    const std::uint32_t half = draw(15, 10);
    for (int shift : {0, 8, 16}) {  // white over grey 128: about 191 per channel
        const int v = int(half >> shift & 0xff);
        EXPECT_NEAR(v, 191, 2);
    }
}

TEST_F(SpriteDraw, HigherOrderOnTopThenHierarchyOrder) {
    const auto red = assets.fill("red.png", 2, 2, kRed);
    const auto green = assets.fill("green.png", 2, 2, kGreen);
    struct Case {
        int firstOrder, secondOrder;
        bool secondIsChild;  // the second is a child of the first, else its next sibling
        std::uint32_t expected;
    } cases[] = {
        // clang-format off
        {0, 0, false, kGreen},  // a tie: later in the hierarchy is on top
        {0, 0, true, kGreen},   // a child comes after its parent
        {1, 0, false, kRed},    // order beats the hierarchy
        {1, 0, true, kRed},
        {-5, -6, false, kRed},
        {3, 7, false, kGreen},
        // clang-format on
    };
    for (const auto& c : cases) {
        auto& first = sprite("first", red);
        auto& second = sprite("second", green, {}, c.secondIsChild ? &first.gameObject() : nullptr);
        first.order = c.firstOrder;
        second.order = c.secondOrder;
        EXPECT_EQ(draw(15, 10), c.expected)
            << c.firstOrder << " " << c.secondOrder << " " << c.secondIsChild;
        world->destroy(first.gameObject());
        world->destroy(second.gameObject());
        world->runFrame(1 / 60.0f);
    }
    // Moving a sibling in the hierarchy changes which one is on top.
    auto& a = sprite("a", red);
    sprite("b", green);
    EXPECT_EQ(draw(15, 10), kGreen);
    a.gameObject().setSiblingIndex(2);  // after the camera and b
    EXPECT_EQ(draw(15, 10), kRed);
}

TEST_F(SpriteDraw, WorldMatrixScalesTurnsAndMirrors) {
    // 4 x 2: the left half red, the right half green.
    const auto img =
        assets.png("halves.png", 4, 2, {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
    auto& s = sprite("s", img);
    GameObject& o = s.gameObject();
    struct Case {
        const char* what;
        Vec3 scale, rotation;
        bool flipX, flipY;
        int x, y, w, h;  // the region checked
        const char* expected;
    } cases[] = {
        // clang-format off
        {"as it is",          {1, 1, 1},    {},          false, false, 12, 8, 6, 4, "......\n.RRGG.\n.RRGG.\n......\n"},
        {"mirrored by scale", {-1, 1, 1},   {},          false, false, 12, 8, 6, 4, "......\n.GGRR.\n.GGRR.\n......\n"},
        {"flipX",             {1, 1, 1},    {},          true,  false, 12, 8, 6, 4, "......\n.GGRR.\n.GGRR.\n......\n"},
        {"both flips cancel", {-1, 1, 1},   {},          true,  false, 12, 8, 6, 4, "......\n.RRGG.\n.RRGG.\n......\n"},
        {"half turn",         {1, 1, 1},    {0, 0, 180}, false, false, 12, 8, 6, 4, "......\n.GGRR.\n.GGRR.\n......\n"},
        // Stretched images are filtered: the two middle columns mix red and green.
        {"scaled twice",      {2, 0.5f, 1}, {},          false, false, 10, 9, 10, 3, "..........\n.RRR??GGG.\n..........\n"},
        {"quarter turn (counter-clockwise)", {1, 1, 1}, {0, 0, 90}, false, false, 13, 7, 4, 6,
         "....\n.GG.\n.GG.\n.RR.\n.RR.\n....\n"},
        // clang-format on
    };
    for (const auto& c : cases) {
        o.setLocalScale(c.scale);
        o.setLocalRotation(c.rotation);
        s.flipX = c.flipX;
        s.flipY = c.flipY;
        renderer.draw(*world);
        EXPECT_EQ(region(c.x, c.y, c.w, c.h), c.expected) << c.what;
    }
    // A parent's mirror reaches its child.
    o.setLocalScale({1, 1, 1});
    o.setLocalRotation({});
    GameObject& parent = world->create("parent");
    parent.setLocalScale({-1, 1, 1});
    o.setParent(&parent, false);
    renderer.draw(*world);
    EXPECT_EQ(region(12, 8, 6, 4), "......\n.GGRR.\n.GGRR.\n......\n");
}

TEST_F(SpriteDraw, SizeAndTintChangingEveryFrameDrawFresh) {
    // Each drawn size and tint of an image is kept as a prepared copy; a
    // tween that changes them every frame must never see a stale one.
    assets.write("sprites/sprites.json",
                 R"({"ppu": 1, "sprites": {"sprites/red.png": {"pivot": [0, 0]}}})");
    auto& s = sprite("grow", assets.fill("red.png", 2, 2, kRed));
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3, 1}) {
        s.size = {float(n), 2};
        renderer.draw(*world);
        expectRect(*this, renderer, 15, 10, 15 + n, 12, kRed, "width " + std::to_string(n));
    }
    for (float g : {1.0f, 0.0f, 0.5f, 1.0f}) {
        s.color = {1, g, g, 1};
        const std::uint32_t want = 0xffff0000u;  // red stays red under any green/blue tint
        EXPECT_EQ(draw(15, 10), want);
        s.color = {g, 1, 1, 1};
        EXPECT_EQ(draw(15, 10), 0xff000000u | std::uint32_t(std::lround(g * 255)) << 16) << g;
    }
}

TEST_F(SpriteDraw, NineSliceKeepsTheCornersAtAnySize) {
    // 3 x 3: four coloured corners, a white cross.
    const auto img = assets.png(
        "panel.png", 3, 3, {kRed, kWhite, kGreen, kWhite, kWhite, kWhite, kBlue, kWhite, kYellow});
    assets.write(
        "sprites/sprites.json",
        R"({"ppu": 1, "sprites": {"sprites/listed.png": {"pivot": [0.5, 0.5], "border": [1, 1, 1, 1]}}})");
    assets.png("listed.png", 3, 3,
               {kRed, kWhite, kGreen, kWhite, kWhite, kWhite, kBlue, kWhite, kYellow});
    const char* sliced8x4 =
        "RWWWWWWG\n"
        "WWWWWWWW\n"
        "WWWWWWWW\n"
        "BWWWWWWY\n";
    const char* sliced4x2 =
        "RWWG\n"
        "BWWY\n";
    struct Case {
        const char* what;
        const char* image;
        std::vector<float> border;
        Vec2 size;
        const char* expected;  // over the 8 x 4 pixels from (11, 8)
    } cases[] = {
        {"border from the field", "sprites/panel.png", {1, 1, 1, 1}, {8, 4}, sliced8x4},
        {"border from sprites.json", "sprites/listed.png", {}, {8, 4}, sliced8x4},
        {"grows only in width", "sprites/panel.png", {1, 1, 1, 1}, {4, 2}, sliced4x2},
    };
    for (const auto& c : cases) {
        auto& s = sprite("panel", c.image);
        s.sliced = true;
        s.border = c.border;
        s.size = c.size;
        renderer.draw(*world);
        const int w = int(c.size.x), h = int(c.size.y);
        EXPECT_EQ(region(15 - w / 2, 10 - h / 2, w, h), c.expected) << c.what;
        world->destroy(s.gameObject());
        world->runFrame(1 / 60.0f);
    }
    // Without a border the whole image stretches: the red corner spreads
    // over the next columns (filtered, so mixed with the white edge).
    auto& plain = sprite("plain", img);
    plain.sliced = true;
    plain.size = {8, 4};
    renderer.draw(*world);
    EXPECT_EQ(at(11, 8), kRed);
    const std::uint32_t next = at(12, 8);
    EXPECT_NE(next, kWhite);
    EXPECT_GT(next >> 16 & 0xff, next & 0xff) << std::hex << next;
}

TEST_F(SpriteDraw, MissingImageDrawsMagentaAndReportsOnce) {
    auto& s = sprite("ghost", "sprites/nowhere.png");
    s.size = {4, 2};
    renderer.draw(*world);
    renderer.draw(*world);
    expectRect(*this, renderer, 13, 9, 17, 11, kMagenta, "placeholder");
    const auto& lines = world->trace().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "@error image not found: sprites/nowhere.png"),
              1);
}

TEST_F(SpriteDraw, ScreenshotDrawsBackTheSamePicture) {
    sprite("a", assets.fill("a.png", 5, 3, kRed), {-4, 2, 0});
    sprite("b", assets.png("b.png", 2, 1, {kGreen, 0x80ffffff}), {6, -3, 0})
        .gameObject()
        .setLocalRotation({0, 0, 30});
    renderer.draw(*world);
    std::vector<std::uint32_t> before;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) before.push_back(at(x, y));
    ASSERT_TRUE(renderer.savePng(assets.root() + "/sprites/shot.png"));

    World other(registry);
    other.services().files = Files(assets.root());
    other.create("Camera").add<Camera>().size = 10;
    other.create("shot").add<Sprite>().image = Image{"sprites/shot.png"};
    renderer.draw(other);
    int differ = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) differ += at(x, y) != before[std::size_t(y * 30 + x)];
    EXPECT_EQ(differ, 0);
}

TEST(Letterbox, BarsAreBlackAndTheViewHasTheBackground) {
    struct Case {
        int w, h;
        PixelRect view;
    } cases[] = {
        {1350, 900, {0, 0, 1350, 900}},
        {1600, 900, {125, 0, 1350, 900}},  // wider: bars left and right
        {1350, 1000, {0, 50, 1350, 900}},  // taller: bars above and below
        {601, 400, {1, 0, 600, 400}},      // one odd column: a bar of 1 pixel (on the left)
    };
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    World world(registry);
    world.create("Camera").add<Camera>().background = {0, 0, 1, 1};
    Renderer r(10, 10);
    for (const auto& c : cases) {
        r.resize(c.w, c.h);
        r.draw(world);
        const PixelRect& v = world.input().view();
        EXPECT_NEAR(v.x, c.view.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.view.y, 0.5f);
        EXPECT_EQ(v.w, c.view.w);
        EXPECT_EQ(v.h, c.view.h);
        const int x0 = int(v.x), y0 = int(v.y), x1 = int(v.x + v.w) - 1, y1 = int(v.y + v.h) - 1;
        const int mx = c.w / 2, my = c.h / 2;
        for (auto [x, y] : {std::pair{x0, my}, {x1, my}, {mx, y0}, {mx, y1}})
            EXPECT_EQ(r.pixel(x, y), kBlue) << "inside at " << x << "," << y;
        for (auto [x, y] : {std::pair{x0 - 1, my}, {x1 + 1, my}, {mx, y0 - 1}, {mx, y1 + 1}})
            if (x >= 0 && y >= 0 && x < c.w && y < c.h)
                EXPECT_EQ(r.pixel(x, y), kBlack) << "bar at " << x << "," << y;
        // A press in a bar is dropped by the input.
        if (x0 > 0) {
            world.input().pointerDown(Input::kMouse, {float(x0 - 1), float(my)});
            world.runFrame(1 / 60.0f);
            EXPECT_FALSE(world.input().primaryHeld());
        }
    }
}

// 105 x 70 pixels: ten pixels per canvas unit and per world unit.
class LayerDraw : public RenderFixture {
protected:
    LayerDraw() : RenderFixture(105, 70) { camera->size = 3.5f; }

    UIImage& panel(const char* name, Vec2 at, Vec2 size, Color color, int order = 0) {
        GameObject& o = world->create(name);
        o.setLocalPosition({at.x, at.y, 0});
        auto& img = o.add<UIImage>();
        img.size = size;
        img.color = color;
        img.order = order;
        return img;
    }
};

TEST_F(LayerDraw, UiIsAboveTheWorldAndIgnoresTheCamera) {
    auto& world1000 = sprite("front", assets.fill("green.png", 2, 2, kGreen));
    world1000.order = 1000;
    world1000.size = {2, 2};
    panel("ui", {0, 0}, {1, 1}, {1, 0, 0, 1}, -1000);
    EXPECT_EQ(draw(52, 35), kRed);  // the UI, whatever the orders
    EXPECT_EQ(at(44, 35), kGreen);  // the world around it

    camera->gameObject().setLocalPosition({3, 0, 0});
    renderer.draw(*world);
    EXPECT_EQ(at(52, 35), kRed) << "the UI stays";
    EXPECT_EQ(at(22, 35), kGreen) << "the world moves left by 30 pixels";
    EXPECT_EQ(at(44, 35), kBack);
}

TEST_F(LayerDraw, UiImagesByOrderThenHierarchy) {
    auto& a = panel("a", {0, 0}, {2, 2}, {1, 0, 0, 1}, 2);
    auto& b = panel("b", {0, 0}, {2, 2}, {0, 1, 0, 1}, 1);
    EXPECT_EQ(draw(52, 35), kRed);
    b.order = 2;
    EXPECT_EQ(draw(52, 35), kGreen);
    a.gameObject().setSiblingIndex(5);
    EXPECT_EQ(draw(52, 35), kRed);
}

TEST_F(LayerDraw, TextIsAlignedAtItsPosition) {
    struct Case {
        const char* align;
        int minX, maxX;  // where inked pixels may be
    } cases[] = {{"left", 52, 104}, {"right", 0, 53}, {"center", 30, 75}};
    GameObject& o = world->create("label");
    auto& t = o.add<Text>();
    t.text = "Hello";
    t.size = 1;
    t.color = {1, 0, 0, 1};
    for (const auto& c : cases) {
        t.align = c.align;
        renderer.draw(*world);
        int inked = 0, outside = 0, left = 105, right = -1;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 105; ++x) {
                if (at(x, y) == kBack) continue;
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
                if (x < c.minX || x > c.maxX || y < 28 || y > 42) ++outside;
            }
        EXPECT_GT(inked, 20) << c.align;
        EXPECT_EQ(outside, 0) << c.align << ": ink from " << left << " to " << right;
    }
    // The tint reaches the glyphs: the strongest pixel is red.
    std::uint32_t strongest = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 105; ++x)
            if (at(x, y) != kBack && (at(x, y) >> 16 & 0xff) > (strongest >> 16 & 0xff))
                strongest = at(x, y);
    EXPECT_GT(int(strongest >> 16 & 0xff), 220);
    EXPECT_LT(int(strongest >> 8 & 0xff), 40);
}

TEST_F(LayerDraw, OverlaysDrawLastInCanvasUnits) {
    panel("ui", {0, 0}, {4, 4}, {1, 0, 0, 1}, 100);
    const int handle = renderer.addOverlay([](OverlayPainter& p) {
        p.fillRect({0, 0}, {2, 2}, {1, 1, 0, 1}, 0.5f);  // 20 x 20 pixels, corners of 5
    });
    renderer.draw(*world);
    // The square spans x 43..62 and y 25..44; its top rows are rounded.
    EXPECT_EQ(region(41, 24, 24, 4),
              "RRRRRRRRRRRRRRRRRRRRRRRR\n"
              "RRRRRYYYYYYYYYYYYYYRRRRR\n"
              "RRRYYYYYYYYYYYYYYYYYYRRR\n"
              "RRRYYYYYYYYYYYYYYYYYYRRR\n");
    EXPECT_EQ(at(52, 35), kYellow);
    EXPECT_EQ(at(43, 35), kYellow);  // the middle of the left edge is square
    EXPECT_EQ(at(43, 26), kRed);     // the corner is cut
    renderer.removeOverlay(handle);
    EXPECT_EQ(draw(52, 35), kRed);
}

// 40 x 20 pixels: a view of 30 x 20 between bars of 5 columns.
class BarDraw : public RenderFixture {
protected:
    BarDraw() : RenderFixture(40, 20) {}
};

TEST_F(BarDraw, SpritesAtTheEdgeStayOutOfTheBars) {
    // Straight copies (unturned) and turned ones, across both edges.
    sprite("left", assets.fill("red.png", 6, 6, kRed), {-15, 0, 0});
    sprite("right", assets.fill("green.png", 6, 6, kGreen), {15, 0, 0})
        .gameObject()
        .setLocalRotation({0, 0, 30});
    renderer.draw(*world);
    EXPECT_EQ(region(0, 9, 8, 1), "#####RRR\n");
    EXPECT_EQ(at(35, 10), kBlack);
    EXPECT_EQ(at(34, 10), kGreen);
}

}  // namespace
}  // namespace hs::test

namespace hs::test {
namespace {

// Every catalog of the process shares what one text of sprites.json parsed
// to; a file written anew (an artist's bake, a test) is parsed anew.
TEST(SpriteCatalogShare, ACatalogSeesTheFileAsItIsNow) {
    TempAssets assets;
    const Files files(assets.root());
    const std::string png = assets.fill("a.png", 4, 2, kRed);
    struct Step {
        const char* text;
        float ppu;
        Vec2 pivot;
        bool damaged;
    } steps[] = {
        {R"({"ppu": 16, "sprites": {"a.png": {"pivot": [0, 1]}}})", 16, {0, 1}, false},
        {R"({"ppu": 16, "sprites": {"a.png": {"pivot": [0, 1]}}})", 16, {0, 1}, false},
        {R"({"ppu": 32, "sprites": {"a.png": {"pivot": [1, 0]}}})", 32, {1, 0}, false},
        {R"({"ppu": 32, "sprites": )", 128, {0.5f, 0.5f}, true},
        {R"({"ppu": 16, "sprites": {"a.png": {"pivot": [0, 1]}}})", 16, {0, 1}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        assets.write("sprites/sprites.json", s.text);
        SpriteCatalog catalog(files);
        EXPECT_EQ(catalog.ppu(), s.ppu);
        const SpriteInfo& info = catalog.info(png);
        EXPECT_EQ(info.pivot, s.pivot);
        EXPECT_EQ(info.w, 4);  // from the PNG's header, listed or not
        EXPECT_EQ(catalog.problem().empty(), !s.damaged);
    }
}

}  // namespace
}  // namespace hs::test
