// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/input/Input.h"
#include "platform/render/EraseMask.h"
#include "platform/render/PixelLayer.h"
#include "platform/scene/SceneLoader.h"

namespace hs::test {
namespace {

constexpr float kDt = 1.0f / 60;

// 16 x 16 layers at 16 pixels per unit in a 48 x 32 window whose camera
// shows 16 window pixels per unit: an unscaled layer at the origin is drawn
// 1:1 on window pixels [16, 32) x [8, 24).
class EraseMaskTest : public RenderFixture {
protected:
    EraseMaskTest() : RenderFixture(48, 32) {
        camera->size = 1;
        assets.write("sprites/sprites.json", R"({"ppu": 16, "sprites": {}})");
    }

    /// A layer of a 16 x 16 picture, its fields set before it wakes (as a scene file does).
    EraseMask& mask(const std::vector<std::uint32_t>& px, bool startTransparent = false,
                    Vec3 at = {}, float scale = 1, float turn = 0) {
        GameObject& o = world->create("Cream");
        o.setLocalPosition(at);
        o.setLocalScale({scale, scale, 1});
        o.setLocalRotation({0, 0, turn});
        o.setActive(false);
        EraseMask& m = o.add<EraseMask>();
        m.image = Image{assets.png("cream" + std::to_string(n_++) + ".png", 16, 16, px)};
        m.order = 5;
        m.startTransparent = startTransparent;
        m.brushSize = 5.0f / 16;  // a radius of 2.5 layer pixels
        o.setActive(true);
        mask_ = &m;
        renderer.draw(*world);  // also hands the view to the input
        return m;
    }
    EraseMask& mask(std::uint32_t colour = kRed) {
        return mask(std::vector<std::uint32_t>(256, colour));
    }

    /// Where a point in layer pixels of the current mask lands in the window.
    Vec2 window(Vec2 layerPx) const {
        const Vec3 local{(layerPx.x - 8) / 16, (8 - layerPx.y) / 16, 0};
        return camera->worldToScreen(mask_->gameObject().toWorld(local), world->input().view());
    }
    void press(Vec2 layerPx) {
        world->input().pointerDown(Input::kMouse, window(layerPx));
        world->runFrame(kDt);
    }
    void moveTo(Vec2 layerPx) {
        world->input().pointerMove(Input::kMouse, window(layerPx));
        world->runFrame(kDt);
    }
    void release() {
        world->input().pointerUp(Input::kMouse, world->input().primaryPosition());
        world->runFrame(kDt);
    }

    /// The layer as letters: '.' alpha 0, 'R' / 'B' those colours, '?' anything else.
    static std::string picture(const PixelLayer& l) {
        std::string out;
        for (int y = 0; y < l.height(); ++y) {
            for (int x = 0; x < l.width(); ++x) {
                const std::uint32_t p = l.pixel(x, y);
                out += (p >> 24) == 0 ? '.' : p == kRed ? 'R' : p == kBlue ? 'B' : '?';
            }
            out += '\n';
        }
        return out;
    }

    /// A 16 x 16 picture: `mark` where a pixel centre lies within r of the
    /// segment a-b, `rest` elsewhere (r < 0: nowhere).
    static std::string swept(Vec2 a, Vec2 b, double r, char mark = '.', char rest = 'R') {
        std::string out;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const double px = x + 0.5, py = y + 0.5, dx = b.x - a.x, dy = b.y - a.y;
                const double len2 = dx * dx + dy * dy;
                double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
                t = std::fmax(0, std::fmin(1, t));
                const double ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
                out += r >= 0 && ex * ex + ey * ey <= r * r ? mark : rest;
            }
            out += '\n';
        }
        return out;
    }
    static std::string dot(Vec2 at, double r, char mark = '.', char rest = 'R') {
        return swept(at, at, r, mark, rest);
    }
    static std::string filled(char c) { return dot({}, -1, c, c); }
    /// b's marks laid over a.
    static std::string over(std::string a, const std::string& b, char mark = '.') {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (b[i] == mark) a[i] = mark;
        return a;
    }

    EraseMask* mask_ = nullptr;
    int n_ = 0;
};

TEST_F(EraseMaskTest, AStampClearsExactlyThePixelsUnderTheBrush) {
    EraseMask& m = mask();
    press({5.5f, 7.5f});
    const std::string expected = dot({5.5f, 7.5f}, 2.5);
    EXPECT_EQ(picture(m.layer()), expected);
    // 21 pixel centres lie within 2.5 pixels of a pixel centre.
    EXPECT_FLOAT_EQ(m.coverage(), 1.0f - 21.0f / 256);
    // Held still for another frame: nothing more goes.
    world->runFrame(kDt);
    EXPECT_EQ(picture(m.layer()), expected);
    // Only the alpha goes; the colour stays for the edges of scaled drawing.
    EXPECT_EQ(m.layer().pixel(5, 7), kRed & 0x00ffffffu);
}

TEST_F(EraseMaskTest, AFastStrokeLeavesNoGapsAndANewPressStartsAfresh) {
    EraseMask& m = mask();
    m.brushSize = 3.0f / 16;  // radius 1.5
    press({2.5f, 2.5f});
    moveTo({12.5f, 3.5f});   // 10 pixels in one frame
    moveTo({12.5f, 13.5f});  // then 10 down
    std::string expected =
        over(swept({2.5f, 2.5f}, {12.5f, 3.5f}, 1.5), swept({12.5f, 3.5f}, {12.5f, 13.5f}, 1.5));
    EXPECT_EQ(picture(m.layer()), expected);

    // Let go and pressed far away: no line back to where the finger was.
    release();
    press({3.5f, 12.5f});
    EXPECT_EQ(picture(m.layer()), over(expected, dot({3.5f, 12.5f}, 1.5)));
}

TEST_F(EraseMaskTest, RestoreMakeTransparentAndStartTransparent) {
    EraseMask& m = mask();
    press({8, 8});
    release();
    ASSERT_LT(m.coverage(), 1.0f);

    m.restore();
    EXPECT_EQ(picture(m.layer()), filled('R'));
    EXPECT_FLOAT_EQ(m.coverage(), 1.0f);

    m.makeTransparent();
    EXPECT_EQ(picture(m.layer()), filled('.'));
    EXPECT_FLOAT_EQ(m.coverage(), 0.0f);
    m.restore();
    EXPECT_EQ(m.layer().pixel(3, 4), kRed);

    EraseMask& hidden = mask(std::vector<std::uint32_t>(256, kBlue), true);
    EXPECT_EQ(picture(hidden.layer()), filled('.'));
    EXPECT_FLOAT_EQ(hidden.coverage(), 0.0f);
    hidden.restore();
    EXPECT_EQ(picture(hidden.layer()), filled('B'));
}

TEST_F(EraseMaskTest, IgnoreTouchKeepsTheLayerWhileHeld) {
    EraseMask& m = mask();
    m.ignoreTouch = true;
    press({3.5f, 3.5f});
    moveTo({12.5f, 12.5f});
    world->runFrame(kDt);
    EXPECT_EQ(picture(m.layer()), filled('R'));
    EXPECT_FLOAT_EQ(m.coverage(), 1.0f);

    // Turned off while the finger is down: it paints from where it is now,
    // with no line from where it was while ignored.
    m.ignoreTouch = false;
    world->runFrame(kDt);
    EXPECT_EQ(picture(m.layer()), dot({12.5f, 12.5f}, 2.5));
    m.ignoreTouch = true;
    moveTo({3.5f, 12.5f});
    EXPECT_EQ(picture(m.layer()), dot({12.5f, 12.5f}, 2.5));
}

TEST_F(EraseMaskTest, FollowObjectPaintsAtTheObjectNotTheTouch) {
    EraseMask& m = mask();
    GameObject& nozzle = world->create("Nozzle");
    m.followObject = true;
    m.objectToFollow = &nozzle;
    auto put = [&](Vec2 layerPx) {
        nozzle.setPosition(m.gameObject().toWorld({(layerPx.x - 8) / 16, (8 - layerPx.y) / 16, 0}));
    };
    put({12.5f, 3.5f});
    world->runFrame(kDt);  // not touched: nothing
    EXPECT_EQ(picture(m.layer()), filled('R'));

    press({3.5f, 12.5f});
    EXPECT_EQ(picture(m.layer()), dot({12.5f, 3.5f}, 2.5));
    // The object moves while the touch stays: the stroke follows the object.
    put({12.5f, 12.5f});
    world->runFrame(kDt);
    EXPECT_EQ(picture(m.layer()), swept({12.5f, 3.5f}, {12.5f, 12.5f}, 2.5));

    // A followed object that is gone paints nothing.
    world->destroy(nozzle);
    world->runFrame(kDt);
    moveTo({3.5f, 3.5f});
    EXPECT_EQ(picture(m.layer()), swept({12.5f, 3.5f}, {12.5f, 12.5f}, 2.5));
}

TEST_F(EraseMaskTest, APaintColourIsPaintedAsItIsAndCountsOnlyOnTheSource) {
    // The source covers the left half only.
    std::vector<std::uint32_t> half(256, 0x00ffffffu);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) half[std::size_t(y * 16 + x)] = kRed;
    EraseMask& m = mask(half, true);
    m.setPaintColor(0, 0, 255, 255);
    EXPECT_EQ(m.paintArgb(), kBlue);
    press({2.5f, 8.25f});
    moveTo({13.5f, 8.25f});
    const std::string expected = swept({2.5f, 8.25f}, {13.5f, 8.25f}, 2.5, 'B', '.');
    EXPECT_EQ(picture(m.layer()), expected);
    // Only what was painted on the source's half counts.
    int onSource = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) onSource += expected[std::size_t(y * 17 + x)] == 'B';
    EXPECT_EQ(onSource, 38);
    EXPECT_FLOAT_EQ(m.coverage(), float(onSource) / 128);

    // A translucent colour is stored as it is, not blended.
    m.setPaintColor(255, 0, 0, 128);
    EXPECT_EQ(m.paintArgb(), 0x80ff0000u);
    release();
    press({8.5f, 8.5f});
    EXPECT_EQ(m.layer().pixel(8, 8), 0x80ff0000u);
}

// Cream painted on a hand stays on the hand: with paintInsideOnly the stroke
// changes only the pixels the source covers.
TEST_F(EraseMaskTest, PaintInsideOnlyKeepsToTheSourcesShape) {
    std::vector<std::uint32_t> half(256, 0x00ffffffu);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) half[std::size_t(y * 16 + x)] = kRed;
    EraseMask& m = mask(half, true);
    m.paintInsideOnly = true;
    m.setPaintColor(0, 0, 255, 255);
    press({2.5f, 8.25f});
    moveTo({13.5f, 8.25f});
    std::string expected = swept({2.5f, 8.25f}, {13.5f, 8.25f}, 2.5, 'B', '.');
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) expected[std::size_t(y * 17 + x)] = '.';
    EXPECT_EQ(picture(m.layer()), expected);
    EXPECT_FLOAT_EQ(m.coverage(), 38.0f / 128);
}

TEST_F(EraseMaskTest, TheBrushIsMeasuredInWorldUnitsOnAMovedScaledLayer) {
    // Twice the size: layer pixels are 2 x 2 window pixels, so a brush of
    // 5 window pixels' radius covers 2.5 layer pixels.
    EraseMask& m = mask(std::vector<std::uint32_t>(256, kRed), false, {0.25f, 0.1f, 0}, 2);
    m.brushSize = 10.0f / 16;
    press({5.5f, 7.5f});
    EXPECT_EQ(picture(m.layer()), dot({5.5f, 7.5f}, 2.5));
}

TEST_F(EraseMaskTest, DrawnAtItsOrderAmongSprites) {
    sprite("Hand", assets.fill("hand.png", 16, 16, kGreen)).order = 4;
    auto& top = sprite("Top", assets.fill("top.png", 4, 4, kBlue), {0.25f, 0, 0});
    top.order = 6;
    mask();
    press({5.5f, 7.5f});
    renderer.draw(*world);
    EXPECT_EQ(at(16 + 5, 8 + 7), kGreen);  // rubbed away: the hand beneath shows
    EXPECT_EQ(at(16 + 1, 8 + 1), kRed);    // the cream lies over the hand
    EXPECT_EQ(at(16 + 12, 8 + 8), kBlue);  // a sprite of a higher order lies over it
    EXPECT_EQ(at(5, 5), kBack);
}

TEST_F(EraseMaskTest, OnlyWhatChangedIsUploaded) {
    struct Case {
        const char* label;
        float scale, turn;
        std::int64_t first;  // pixels copied by the first draw
        int rects;           // rectangles copied by a draw after one stamp
        std::int64_t stamp;  // pixels copied by it
    } cases[] = {
        {"drawn at its size: the layer's own pixels, no copy", 1, 0, 0, 0, 0},
        {"drawn twice the size: a copy, updated in the dirty box", 2, 0, 256, 1, 25},
        {"turned: a texture, updated in the dirty box", 1, 90, 256, 1, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (mask_) world->destroy(mask_->gameObject());
        world->runFrame(kDt);
        EraseMask& m = mask(std::vector<std::uint32_t>(256, kRed), false, {}, c.scale, c.turn);
        m.brushSize *= c.scale;  // still 2.5 layer pixels
        const PixelLayer& l = m.layer();
        EXPECT_EQ(l.uploadedPixels(), c.first);
        const Vec2 centre = window({5.5f, 7.5f}), outside = window({12.5f, 12.5f});
        const auto px = [&](Vec2 p) { return at(int(p.x), int(p.y)); };
        EXPECT_EQ(px(centre), kRed);

        press({5.5f, 7.5f});
        // The dirty box is the stamp's 5 x 5 pixels around (5, 7).
        EXPECT_EQ(l.dirty(), (PixelBox{3, 5, 8, 10}));
        const std::int64_t before = l.uploadedPixels();
        const int rects = l.uploadedRects();
        renderer.draw(*world);
        EXPECT_EQ(l.uploadedPixels() - before, c.stamp);
        EXPECT_EQ(l.uploadedRects() - rects, c.rects);
        EXPECT_TRUE(l.dirty().empty());
        EXPECT_EQ(px(centre), kBack);
        EXPECT_EQ(px(outside), kRed);

        // Nothing changed: nothing is copied.
        renderer.draw(*world);
        EXPECT_EQ(l.uploadedPixels() - before, c.stamp);
        release();
    }
}

TEST(PixelLayer, RowsAre64ByteAligned) {
    for (int w : {1, 15, 16, 17, 100, 333}) {
        SCOPED_TRACE(w);
        std::vector<std::uint32_t> px(std::size_t(w) * 3, kRed);
        PixelLayer l;
        l.load(w, 3, px.data(), std::size_t(w) * 4);
        EXPECT_EQ(l.pitch() % 64, 0);
        EXPECT_GE(l.pitch(), w * 4);
        for (int y = 0; y < 3; ++y) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(l.row(y)) % 64, 0u);
        EXPECT_EQ(l.pixel(w - 1, 2), kRed);
        EXPECT_EQ(l.pixel(w, 2), 0u);  // the padding is not the picture
    }
}

// Issue 8: a scene's erase-mask pictures are decoded on several threads while
// it loads. Each layer must hold its own picture and placement, and a picture
// that cannot be read must be reported once, by the game's thread, at awake.
TEST_F(EraseMaskTest, LayersReadWhileTheSceneLoadsHoldTheirOwnPictures) {
    const std::uint32_t colours[] = {kRed, kGreen, kBlue, kYellow, kWhite, kBlack};
    std::string objects;
    for (int i = 0; i < 6; ++i) {
        assets.fill("layer" + std::to_string(i) + ".png", 4 + i, 3 + i, colours[i]);
        objects += R"({"name": "L)" + std::to_string(i) +
                   R"(", "components": [{"type": "EraseMask", "image": "sprites/layer)" +
                   std::to_string(i) + R"(.png"}]},)";
    }
    assets.write("sprites/broken.png", "not a picture");
    assets.write(
        "sprites/sprites.json",
        R"({"ppu": 1, "sprites": {"sprites/layer3.png": {"w": 7, "h": 6, "pivot": [0.25, 0.75]}}})");
    objects +=
        R"({"name": "Bad", "components": [{"type": "EraseMask", "image": "sprites/broken.png"}]},)";
    objects +=
        R"({"name": "Later", "active": false, "components": [{"type": "EraseMask", "image": "sprites/layer5.png"}]})";
    SceneLoader loader(*world);
    ASSERT_EQ(loader.loadText(R"({"objects": [)" + objects + "]}", "Layers.json", "Layers"),
              std::nullopt);

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const EraseMask* m = world->find("L" + std::to_string(i))->get<EraseMask>();
        ASSERT_EQ(m->layer().width(), 4 + i);
        ASSERT_EQ(m->layer().height(), 3 + i);
        EXPECT_EQ(m->layer().pixel(1, 1), colours[i]);
        EXPECT_FLOAT_EQ(m->coverage(), 1.0f);
        EXPECT_EQ(m->pivot(), i == 3 ? (Vec2{0.25f, 0.75f}) : (Vec2{0.5f, 0.5f}));
    }
    const auto errors = [&] {
        int n = 0;
        for (const std::string& l : world->trace().lines()) n += l.rfind("@error", 0) == 0;
        return n;
    };
    EXPECT_EQ(world->find("Bad")->get<EraseMask>()->layer().width(), 0);
    EXPECT_EQ(errors(), 1) << "the unreadable picture, once";
    // An object that starts inactive has its picture read ahead too, and
    // shows it when it is switched on.
    GameObject* later = world->findAny("Later");
    ASSERT_NE(later, nullptr);
    later->setActive(true);
    EXPECT_EQ(later->get<EraseMask>()->layer().pixel(0, 0), kBlack);
    world->runFrame(1.0f / 60);
    EXPECT_EQ(errors(), 1);
}

// Issue 8: the brush now works out where each row crosses it and tests only
// the pixels at the ends of that span one by one. Strokes of every shape must
// give exactly what testing every pixel gives: the same pixels, the same
// coverage, and a dirty box that holds every change.
TEST(PixelLayer, AStrokeChangesExactlyThePixelsWithinTheSweptBrush) {
    constexpr int kW = 61, kH = 47;
    // A source with a hole and a row of faint pixels, so that insideSource
    // and the coverage count both matter.
    std::vector<std::uint32_t> src(std::size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool hole = (x - 30) * (x - 30) + (y - 20) * (y - 20) < 40;
            src[std::size_t(y * kW + x)] = hole         ? 0x00102030u
                                           : y % 9 == 0 ? 0x05ffffffu
                                                        : 0xff20a040u;
        }
    const auto covers = [](std::uint32_t p) { return (p >> 24) > PixelLayer::kCoverageAlpha; };
    std::uint32_t seed = 12345;
    const auto rnd = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE("stroke " + std::to_string(i));
        PixelLayer layer;
        layer.load(kW, kH, src.data(), std::size_t(kW) * 4);
        // Some pixels already changed by an earlier stroke.
        layer.stroke({rnd(0, kW), rnd(0, kH)}, {rnd(0, kW), rnd(0, kH)}, 6, 6, 0u);
        // Strokes of every kind: dots, level and upright lines, slants,
        // ellipses, brushes under a pixel, ends off the layer, centres on
        // pixel centres (rims through pixel centres), erasing and painting.
        Vec2 a{rnd(-10, kW + 10), rnd(-10, kH + 10)};
        Vec2 b = i % 5 == 0 ? a : Vec2{rnd(-10, kW + 10), rnd(-10, kH + 10)};
        if (i % 7 == 1) b.y = a.y;
        if (i % 7 == 2) b.x = a.x;
        if (i % 11 == 3) {
            a = {std::round(a.x) + 0.5f, std::round(a.y) + 0.5f};
            b = {std::round(b.x) + 0.5f, a.y};
        }
        float rx = i % 13 == 4 ? rnd(0.1f, 0.9f) : rnd(0.5f, 14);
        if (i % 11 == 3) rx = std::round(rx) + 0.5f;
        const float ry = i % 3 == 0 ? rx : rnd(0.5f, 14);
        const std::uint32_t argb = i % 2 ? 0u : i % 4 ? 0xff3366ccu : 0x04ffffffu;
        const bool inside = i % 6 == 5;
        // Some strokes continue one that ended at a with the same brush and
        // colour (a finger moving on, or holding still for the dots); some
        // follow one that ended elsewhere, with a smaller brush, another
        // colour or the other insideSource, or with the layer changed since.
        if (i % 5 == 0 || i % 5 == 3) {
            const int twist = (i / 5) % 7;  // 0-2: a plain continuation
            const Vec2 from = i % 10 == 3 ? a : Vec2{rnd(-10, kW + 10), rnd(-10, kH + 10)};
            const Vec2 to = twist == 3 ? Vec2{a.x + 2, a.y} : a;
            const float fromRx = twist == 4 ? rx * 0.5f : rx;
            const std::uint32_t fromArgb = twist == 5 ? (argb == 0 ? 0xff3366ccu : 0u) : argb;
            layer.stroke(from, to, fromRx, ry, fromArgb, twist == 6 ? !inside : inside);
            if (twist == 2) layer.makeTransparent();
        }
        layer.uploaded(0, 0);
        std::vector<std::uint32_t> before(std::size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) before[std::size_t(y * kW + x)] = layer.pixel(x, y);

        layer.stroke(a, b, rx, ry, argb, inside);

        // Every pixel tested on its own in brush space, in the same arithmetic.
        const float sx = 1 / rx, sy = 1 / ry;
        const float dx = (b.x - a.x) * sx, dy = (b.y - a.y) * sy, len2 = dx * dx + dy * dy;
        const float inv = len2 > 0 ? 1 / len2 : 0;
        std::int64_t covered = 0, sourceCovered = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t was = before[std::size_t(y * kW + x)];
                const std::uint32_t s = src[std::size_t(y * kW + x)];
                const float u = (float(x) + 0.5f - a.x) * sx, v = (float(y) + 0.5f - a.y) * sy;
                const float t = std::clamp((u * dx + v * dy) * inv, 0.0f, 1.0f);
                const float eu = u - t * dx, ev = v - t * dy;
                const bool under = eu * eu + ev * ev <= 1.0f && (!inside || covers(s));
                const std::uint32_t expect = !under            ? was
                                             : argb >> 24 == 0 ? was & 0x00ffffffu
                                                               : argb;
                ASSERT_EQ(layer.pixel(x, y), expect) << "pixel " << x << "," << y;
                if (expect != was) {
                    const PixelBox& d = layer.dirty();
                    EXPECT_TRUE(x >= d.x0 && x < d.x1 && y >= d.y0 && y < d.y1)
                        << "pixel " << x << "," << y << " changed outside the dirty box";
                }
                sourceCovered += covers(s);
                covered += covers(s) && covers(expect);
            }
        EXPECT_FLOAT_EQ(layer.coverage(), float(covered) / float(sourceCovered));
    }
}
}  // namespace
}  // namespace hs::test
