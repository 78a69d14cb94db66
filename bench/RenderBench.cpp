// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace {

// A soft-edged disc of w x h pixels in one colour, like a baked cartoon sprite.
std::vector<std::uint32_t> disc(int w, int h, std::uint32_t rgb) {
    std::vector<std::uint32_t> px(std::size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The pixel's centre mapped to -1..1 on both axes, so a disc with w unlike h comes out
            // as an ellipse. With w = 96, x = 0 gives about -0.99.
            const float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to 0.9 of the radius, then a straight fall to nothing at the rim: d = 0.95
            // gives 0.5.
            const float a = d < 0.9f ? 1.0f : d < 1.0f ? (1.0f - d) * 10 : 0.0f;
            // The colour is kept at full strength under any alpha. rgb must leave its top byte
            // zero, or it would mix into the alpha.
            px[std::size_t(y * w + x)] = std::uint32_t(a * 255) << 24 | rgb;
        }
    return px;
}

// The world holds on to the registry and reads its pictures from dir, so the members are ordered
// and torn down with the world going first.
struct Scene {
    std::filesystem::path dir;
    hs::ComponentRegistry registry;
    std::unique_ptr<hs::World> world;

    // 200 sprites: a full-view background, then 199 of 96..160 pixels, every
    // tenth turned, a few tinted translucent; plus a UI bar and a label.
    explicit Scene(bool turned) {
        // The process id keeps two runs at the same time from sharing, and deleting, one
        // directory.
        dir =
            std::filesystem::temp_directory_path() / ("handspa-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "sprites");
        std::vector<std::uint32_t> bg(1344 * 896);
        // The gradient stays within a byte per channel: 1343 / 6 and 895 / 4 are both 223, so
        // neither spills into its neighbour.
        for (int y = 0; y < 896; ++y)
            for (int x = 0; x < 1344; ++x)
                bg[std::size_t(y * 1344 + x)] = 0xff000000u | (x / 6) << 16 | (y / 4) << 8 | 0xc0;
        hs::writePng((dir / "sprites/bg.png").string(), 1344, 896, bg.data());
        const std::uint32_t colours[] = {0xf4a3b4, 0xa8e6cf, 0x9ad0f5, 0xffd3a5, 0xc7b3ff};
        for (int i = 0; i < 5; ++i) {
            const int s = 96 + i * 16;
            hs::writePng((dir / ("sprites/s" + std::to_string(i) + ".png")).string(), s, s,
                         disc(s, s, colours[i]).data());
        }
        hs::registerPlatformComponents(registry);
        world = std::make_unique<hs::World>(registry);
        world->services().files = hs::Files(dir.string());
        world->create("Camera").add<hs::Camera>();
        world->create("bg").add<hs::Sprite>().image = hs::Image{"sprites/bg.png"};
        for (int i = 0; i < 199; ++i) {
            hs::GameObject& o = world->create("s" + std::to_string(i));
            o.setLocalPosition({-4.8f + float(i % 20) * 0.5f, -3.0f + float(i / 20) * 0.65f, 0});
            // Twenty sprites are given an angle, spread out by the factor 7: i = 60 gets 420 % 360
            // = 60 degrees. Sprite 0 gets 0.
            if (turned && i % 10 == 0) o.setLocalRotation({0, 0, float(i * 7 % 360)});
            auto& s = o.add<hs::Sprite>();
            s.image = hs::Image{"sprites/s" + std::to_string(i % 5) + ".png"};
            // Five pictures against seven orders: the two cycles share no factor, so each order
            // holds a mix of all the pictures.
            s.order = i % 7;
            if (i % 13 == 0) s.color = {1, 0.8f, 0.8f, 0.6f};
        }
        hs::GameObject& bar = world->create("bar");
        bar.setLocalPosition({0, 3, 0});
        auto& img = bar.add<hs::UIImage>();
        img.size = {6, 0.5f};
        img.color = {1, 1, 1, 0.8f};
        bar.add<hs::Text>().text = "Hand Spa";
    }
    ~Scene() {
        // The world goes before the files it draws from. The error_code form of remove_all reports
        // a failure there instead of throwing out of the destructor.
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void frame(benchmark::State& state, bool turned) {
    Scene scene(turned);
    hs::Renderer renderer(int(state.range(0)), int(state.range(1)));
    renderer.draw(*scene.world);  // loads the textures
    for (auto _ : state) {
        renderer.draw(*scene.world);
        // This pixel lies inside both registered sizes, 1350 x 900 and 1344 x 896; a much smaller
        // size would need another one.
        benchmark::DoNotOptimize(renderer.pixel(675, 450));
    }
}

void BM_Frame200Sprites(benchmark::State& state) {
    frame(state, true);
}
void BM_Frame200SpritesUnturned(benchmark::State& state) {
    frame(state, false);
}

}  // namespace

// Each pair is width, then height, which frame() reads as range(0) and range(1).
BENCHMARK(BM_Frame200Sprites)
    ->Name("software-rendered 1350x900 frame of 200 sprites")
    ->Args({1350, 900})
    ->Args({1344, 896})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame200SpritesUnturned)
    ->Name("software-rendered 1350x900 frame of 200 sprites, none turned")
    ->Args({1350, 900})
    ->Args({1344, 896})
    ->Unit(benchmark::kMillisecond);
