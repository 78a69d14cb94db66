// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/EraseMask.h"
#include "platform/render/LayerCache.h"
#include "platform/render/PixelLayer.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace {

constexpr int kSize = 1024;   // layer pixels
constexpr float kPpu = 256;   // 4 units: about 514 window pixels in a 1350 x 900 window
constexpr float kBrush = 40;  // layer pixels across
constexpr float kDt = 1.0f / 60;

// A 1350 x 900 window's world with a 1024 x 1024 layer of translucent foam
// in the middle, and a finger that sweeps it row by row, 40 pixels apart.
// Each full sweep swaps between erasing and painting, so that every stamp
// changes pixels.
struct Scene {
    std::filesystem::path dir;
    hs::ComponentRegistry registry;
    std::unique_ptr<hs::World> world;
    hs::EraseMask* mask = nullptr;
    float step;  // layer pixels per frame
    float x = 20, y = 20, dir_x = 1;
    bool down = false;

    explicit Scene(float stepPx) : step(stepPx) {
        dir = std::filesystem::temp_directory_path() /
              ("handspa-bench-erase-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "sprites");
        std::vector<std::uint32_t> px(std::size_t(kSize) * kSize, 0xd8ffffffu);
        hs::writePng((dir / "sprites/foam.png").string(), kSize, kSize, px.data());
        std::ofstream(dir / "sprites/sprites.json") << R"({"ppu": 256, "sprites": {}})";
        hs::registerPlatformComponents(registry);
        world = std::make_unique<hs::World>(registry);
        world->services().files = hs::Files(dir.string());
        world->create("Camera").add<hs::Camera>();
        hs::GameObject& o = world->create("Foam");
        o.setActive(false);
        mask = &o.add<hs::EraseMask>();
        mask->image = hs::Image{"sprites/foam.png"};
        mask->brushSize = kBrush / kPpu;
        mask->order = 1;
        o.setActive(true);
        world->input().setView({0, 0, 1350, 900});
    }
    ~Scene() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// Where a layer pixel is in the window.
    hs::Vec2 window(float lx, float ly) const {
        const hs::Vec3 p{(lx - kSize / 2) / kPpu, (kSize / 2 - ly) / kPpu, 0};
        return world->mainCamera()->worldToScreen(p, world->input().view());
    }

    /// One frame of the finger moving on.
    void frame() {
        x += dir_x * step;
        if (x > kSize - 20 || x < 20) {
            dir_x = -dir_x;
            x += 2 * dir_x * step;
            y += kBrush;
            if (y > kSize - 20) {
                y = 20;
                const bool erasing = mask->paintArgb() >> 24 == 0;
                mask->setPaintColor(255, 255, 255, erasing ? 216 : 0);
            }
        }
        if (!down) {
            world->input().pointerDown(hs::Input::kMouse, window(x, y));
            down = true;
        } else {
            world->input().pointerMove(hs::Input::kMouse, window(x, y));
        }
        world->runFrame(kDt);
    }
};

// The stroke and the upload of what it changed into the copy that is drawn
// (at 1029 pixels, as a 1024-pixel layer at 128 per unit in a 900-pixel-high view).
void BM_EraseMaskStroke(benchmark::State& state) {
    Scene scene(float(state.range(0)));
    hs::LayerCache cache;
    hs::PixelLayer& layer = scene.mask->layer();
    std::uint64_t frame = 0;
    cache.surface(layer, 1029, 1029, frame);  // the first, whole copy
    const std::int64_t before = layer.uploadedPixels();
    for (auto _ : state) {
        scene.frame();
        benchmark::DoNotOptimize(cache.surface(layer, 1029, 1029, ++frame));
    }
    state.counters["uploaded px/frame"] =
        benchmark::Counter(double(layer.uploadedPixels() - before) / double(state.iterations()));
    state.counters["coverage"] = scene.mask->coverage();
}

// For comparison: the same frames with the whole layer copied each time.
void BM_EraseMaskStrokeFullUpload(benchmark::State& state) {
    Scene scene(float(state.range(0)));
    // Two copies taking turns: each holds an older revision than the layer
    // last uploaded, so each is brought up to date whole.
    hs::LayerCache caches[2];
    hs::PixelLayer& layer = scene.mask->layer();
    std::uint64_t frame = 0;
    for (auto& c : caches) c.surface(layer, 1029, 1029, frame);
    const std::int64_t before = layer.uploadedPixels();
    for (auto _ : state) {
        scene.frame();
        ++frame;
        benchmark::DoNotOptimize(caches[frame % 2].surface(layer, 1029, 1029, frame));
    }
    state.counters["uploaded px/frame"] =
        benchmark::Counter(double(layer.uploadedPixels() - before) / double(state.iterations()));
}

// A whole 1350 x 900 software frame with the stroke: the layer drawn over a
// backdrop (about 514 x 514 window pixels), including its upload.
void BM_EraseMaskFrame(benchmark::State& state) {
    Scene scene(float(state.range(0)));
    scene.world->create("Backdrop").add<hs::Sprite>().size = {10.5f, 7};
    hs::Renderer renderer(1350, 900);
    renderer.draw(*scene.world);
    for (auto _ : state) {
        scene.frame();
        renderer.draw(*scene.world);
        benchmark::DoNotOptimize(renderer.pixel(675, 450));
    }
}

}  // namespace

BENCHMARK(BM_EraseMaskStroke)
    ->Name(
        "an erase-mask stroke on a 1024x1024 layer with a 40-pixel brush, per frame including "
        "the upload")
    ->Arg(12)
    ->Arg(60)
    ->ArgName("px/frame")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EraseMaskStrokeFullUpload)
    ->Name("the same stroke uploading the whole layer each frame")
    ->Arg(12)
    ->ArgName("px/frame")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EraseMaskFrame)
    ->Name("a 1350x900 software frame with that layer on screen, stroke and upload included")
    ->Arg(12)
    ->ArgName("px/frame")
    ->Unit(benchmark::kMicrosecond);

namespace {

// The brush of the side-by-side benchmark alone: 40 pixels across, round a
// circle of 180 pixels in 120 frames on a 512 x 512 layer, erasing on one
// turn and painting back on the next. No world, no upload: the stroke itself.
void BM_PixelLayerStrokeRoundACircle(benchmark::State& state) {
    constexpr int kLayer = 512, kPeriod = 120;
    std::vector<std::uint32_t> px(std::size_t(kLayer) * kLayer, 0xdce6f0ffu);
    hs::PixelLayer layer;
    layer.load(kLayer, kLayer, px.data(), kLayer * 4);
    const auto at = [](int i) {
        const float a = 2 * 3.14159265f * float(i) / kPeriod;
        return hs::Vec2{256 + 180 * std::cos(a), 256 + 180 * std::sin(a)};
    };
    int i = 0;
    for (auto _ : state) {
        const bool erase = (i / kPeriod) % 2 == 0;
        layer.stroke(at(i), at(i + 1), 20, 20, erase ? 0u : 0xdce6f0ffu);
        ++i;
    }
    state.counters["coverage"] = layer.coverage();
}

}  // namespace

BENCHMARK(BM_PixelLayerStrokeRoundACircle)
    ->Name("an erase-mask stroke alone, 40 px brush round a circle, 512x512 layer");
