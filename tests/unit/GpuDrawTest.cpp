// SPDX-License-Identifier: MIT
// The window's accelerated drawing against the software drawing, on one
// world: the same picture, erase layers updated in their changed rectangle,
// and everything back after a device reset. Needs a display with OpenGL
// (CTest runs these under Xvfb: gpu.unit); without one they are skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "platform/app/Window.h"
#include "platform/render/EraseMask.h"
#include "platform/render/SpriteMask.h"

namespace hs::test {
namespace {

constexpr int kW = 96, kH = 64;

// A 96 x 64 frame at 3.2 pixels per unit, drawn twice a frame: by the
// fixture's software renderer and by a window's accelerated one.
class GpuDraw : public RenderFixture {
protected:
    GpuDraw() : RenderFixture(kW, kH) {}

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (CTest runs these under Xvfb)";
        if (!window.open("GpuDraw", kW, kH) || !window.device())
            GTEST_SKIP() << "no accelerated renderer: " << window.error() << window.fallback();
        ASSERT_EQ(window.size(), (Vec2{kW, kH}));
        gpu = std::make_unique<Renderer>(kW, kH, window.device());

        // Soft-edged art, as the game's is: a disc fading out at its rim.
        std::vector<std::uint32_t> disc(16 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const float d = std::hypot(float(x) - 7.5f, float(y) - 7.5f);
                const auto a = std::uint32_t(std::clamp((8 - d) / 2, 0.0f, 1.0f) * 255);
                disc[std::size_t(y * 16 + x)] = a << 24 | std::uint32_t(x * 16) << 16 | 0x40a0;
            }
        const std::string soft = assets.png("disc.png", 16, 16, disc);
        const std::string red = assets.fill("red.png", 8, 8, kRed);
        std::vector<std::uint32_t> ring(8 * 8, kWhite);
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x) ring[std::size_t(y * 8 + x)] = 0;
        const std::string mask = assets.png("ring.png", 8, 8, ring);

        sprite("Still", soft, {-9, 4, 0});
        sprite("Stretched", red, {-4, -4, 0}).gameObject().setLocalScale({1.7f, 0.6f, 1});
        Sprite& turned = sprite("Turned", soft, {0, 3, 0});
        turned.gameObject().setLocalRotation({0, 0, 33});
        turned.gameObject().setLocalScale({1.3f, 1.3f, 1});
        turned.color = {1, 0.8f, 0.6f, 0.7f};
        GameObject& nail = world->create("Nail");
        nail.setLocalPosition({9, 4, 0});
        nail.setLocalScale({1.5f, 1.5f, 1});
        nail.add<SpriteMask>().image = Image{mask};
        sprite("Sticker", soft, {0, 0, 0}, &nail);

        GameObject& cream = world->create("Cream");
        cream.setLocalPosition({7, -5, 0});
        cream.setActive(false);
        erase = &cream.add<EraseMask>();
        erase->image = Image{assets.fill("cream.png", 20, 12, 0xfff0e0d0)};
        erase->order = 3;
        erase->ignoreTouch = true;
        cream.setActive(true);
    }

    /// The share of pixels on which both renderers agree within 8/255 per channel.
    double agreement() {
        renderer.draw(*world);
        gpu->draw(*world);
        EXPECT_TRUE(gpu->capture());
        int same = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t a = renderer.pixel(x, y), b = gpu->pixel(x, y);
                bool close = true;
                for (int c = 0; c < 24; c += 8)
                    close = close && std::abs(int(a >> c & 0xff) - int(b >> c & 0xff)) <= 8;
                same += close;
            }
        return double(same) / (kW * kH);
    }

    std::vector<std::uint32_t> gpuFrame() {
        gpu->draw(*world);
        EXPECT_TRUE(gpu->capture());
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(gpu->pixel(x, y));
        return out;
    }

    void rub(Vec2 from, Vec2 to) {
        erase->layer().stroke(from, to, 2.5f, 2.5f, 0);
        world->runFrame(1 / 60.0f);
    }

    Window window;
    std::unique_ptr<Renderer> gpu;
    EraseMask* erase = nullptr;
};

TEST_F(GpuDraw, DrawsWhatSoftwareDrawsAsTheLayersChange) {
    world->runFrame(1 / 60.0f);
    EXPECT_GE(agreement(), 0.99) << "first frame";
    // Rubbing the cream: the GPU's texture takes only the changed rectangle.
    for (int i = 0; i < 4; ++i) {
        const Vec2 a{2.0f + 4 * float(i), 3}, b{4.0f + 4 * float(i), 8};
        rub(a, b);
        const PixelBox changed = erase->layer().dirty();
        std::int64_t before = erase->layer().uploadedPixels();
        gpu->draw(*world);
        EXPECT_EQ(erase->layer().uploadedPixels() - before, changed.area()) << "stroke " << i;
        EXPECT_LT(changed.area(), 20 * 12 / 2) << "stroke " << i;
        before = erase->layer().uploadedPixels();
        rub(b, a);  // the same pixels again: nothing changes, nothing uploads
        gpu->draw(*world);
        EXPECT_EQ(erase->layer().uploadedPixels(), before) << "stroke " << i;
        EXPECT_GE(agreement(), 0.99) << "after stroke " << i;
    }
}

TEST_F(GpuDraw, EverythingComesBackAfterADeviceReset) {
    world->runFrame(1 / 60.0f);
    rub({3, 3}, {15, 9});
    const std::vector<std::uint32_t> before = gpuFrame();
    ASSERT_NE(before, std::vector<std::uint32_t>(before.size(), before[0])) << "drew nothing";
    // What a lost device leaves: every texture, text and layer copy gone.
    gpu->reset();
    EXPECT_EQ(gpuFrame(), before);
    // Two resets in a row, and a resize between frames, change nothing either.
    gpu->reset();
    gpu->reset();
    gpu->resize(kW, kH);
    EXPECT_EQ(gpuFrame(), before);
}

}  // namespace
}  // namespace hs::test
