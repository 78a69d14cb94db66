// SPDX-License-Identifier: MIT
// One headless frame of a 200-sprite scene with 50 running tweens: the whole
// frame order (input, physics, pointer, updates, routines, tweens, sweep)
// without drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/physics/Box2DPhysics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"

namespace {

// Times repeated frames of one fixed scene, once as the world's frame alone and once followed by a
// software draw of that world. Both benchmarks take their world from the same builder, which has
// already run a first frame, so the gap between their times is the cost of drawing. Each benchmark
// declares the registry before the world, so the registry outlives the world built on it.
std::unique_ptr<hs::World> benchWorld(const hs::ComponentRegistry& reg) {
    auto services = std::make_unique<hs::Services>();
    services->files = hs::Files(HANDSPA_ASSETS);
    services->physics = std::make_unique<hs::Box2DPhysics>();
    auto world = std::make_unique<hs::World>(reg, std::move(services));
    auto& cam = world->create("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.add<hs::Camera>();
    for (int i = 0; i < 200; ++i) {
        auto& o = world->create("Sprite" + std::to_string(i));
        // Twenty columns by ten rows: i = 45 falls in column 5, row 2, at (-2.25, -1.7).
        o.setLocalPosition({float(i % 20) * 0.5f - 4.75f, float(i / 20) * 0.65f - 3.0f, 0});
        o.setLocalScale({0.4f, 0.4f, 1});
        auto& s = o.add<hs::Sprite>();
        s.image = hs::Image{"sprites/ui/star.png"};
        s.order = i % 5;
        // Every fourth sprite pulses, 200 / 4 = 50 tweens. They loop without end, so the load
        // stays the same however many iterations run.
        if (i % 4 == 0)
            world->tweens().scaleTo(o, {0.5f, 0.5f, 1}, 0.5f).loops(-1).ease(hs::Ease::OutQuad);
    }
    world->runFrame(1.0f / 60);
    return world;
}

void BM_HeadlessFrame200Sprites50Tweens(benchmark::State& state) {
    hs::ComponentRegistry reg;
    hs::registerPlatformComponents(reg);
    auto world = benchWorld(reg);
    for (auto _ : state) world->runFrame(1.0f / 60);
    state.counters["tweens"] = double(world->tweens().count());
}
BENCHMARK(BM_HeadlessFrame200Sprites50Tweens)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame200Sprites50Tweens(benchmark::State& state) {
    hs::ComponentRegistry reg;
    hs::registerPlatformComponents(reg);
    auto world = benchWorld(reg);
    hs::Renderer renderer(1350, 900);
    // Drawn once before the timing, so that first-draw work stays out of the result.
    renderer.draw(*world);
    for (auto _ : state) {
        world->runFrame(1.0f / 60);
        renderer.draw(*world);
    }
}
BENCHMARK(BM_SoftwareFrame200Sprites50Tweens)->Unit(benchmark::kMillisecond);

}  // namespace
