// SPDX-License-Identifier: MIT
// One particle effect with 200 live particles: its update, and its share of
// a 1350x900 software-rendered frame (compare with the frame without it).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace {

// Builds a small scene with one of two particle looks, or none, and times it in two separate ways.
// The update benchmark advances the effect alone, without the rest of the world's frame. The draw
// benchmarks share one function that draws the same unmoving world over and over, so the run
// without particles can be subtracted from the other two. All the stepping a drawn scene gets
// happens in the Scene constructor.
constexpr float kDt = 1 / 60.0f;

enum class Look { Sparkles, Drops, None };

// The world owns the effect, so the pointer is good only while the world lives; it stays null for
// Look::None. The registry is declared first and so is destroyed after the world.
struct Scene {
    hs::ComponentRegistry registry;
    std::unique_ptr<hs::World> world;
    hs::ParticleEffect* effect = nullptr;

    explicit Scene(Look look) {
        hs::registerPlatformComponents(registry);
        auto services = std::make_unique<hs::Services>();
        services->files = hs::Files(HANDSPA_ASSETS);
        world = std::make_unique<hs::World>(registry, std::move(services));
        world->create("Camera").add<hs::Camera>().size = 3.5f;
        world->create("Backdrop").add<hs::Sprite>().image = hs::Image{"sprites/bg/bathroom.png"};
        world->create("Hand").add<hs::Sprite>().image = hs::Image{"sprites/hands/hand_medium.png"};
        // No effect and no warm-up here: the two sprites are all there is to draw.
        if (look == Look::None) return;
        hs::GameObject& o = world->create("Fx");
        o.setLocalPosition({0, 1, 0});
        auto& e = o.add<hs::ParticleEffect>();
        // A steady state: 300 per second living about a second, capped at 200.
        e.maxParticles = 200;
        e.burst = 200;
        // At 300 per second and about one second of life, some 300 would be alive, so the cap and
        // not the rate settles the count.
        e.rate = 300;
        e.lifetime = 1;
        e.lifetimeSpread = 0.2f;
        e.speed = 2;
        e.speedSpread = 1;
        e.spread = 360;
        e.order = 10;
        if (look == Look::Sparkles) {
            e.image = hs::Image{"sprites/demo/sparkle.png"};
            e.gravity = -4;
            e.spin = 300;
            // Only the sparkles are given a spin and a random rotation, so the two looks compare
            // turned with unturned particles.
            e.randomRotation = true;
            e.startSize = 0.7f;
            e.endSize = 0.3f;
            e.fadeOut = true;
            e.colors = {{1, 0.6f, 0.75f, 1}, {0.6f, 0.9f, 0.8f, 1}, {0.6f, 0.8f, 1, 1}};
        } else {
            e.image = hs::Image{"sprites/demo/drop.png"};
            e.gravity = -9;
            e.direction = 270;
            // Replaces the full circle set above; the other shared settings hold for both looks.
            e.spread = 30;
            e.startSize = 0.5f;
            e.endSize = 0.4f;
        }
        e.play();
        effect = &e;
        // 90 frames are 1.5 seconds, longer than a life of 1 second with its 0.2 spread.
        for (int i = 0; i < 90; ++i) world->runFrame(kDt);  // warm up to the steady state
    }
};

void BM_ParticleUpdate(benchmark::State& state) {
    Scene scene(Look::Sparkles);
    for (auto _ : state) {
        scene.effect->update(kDt);
        benchmark::DoNotOptimize(scene.effect->particles().data());
    }
    state.counters["live"] = double(scene.effect->particles().size());
}

void draw(benchmark::State& state, Look look) {
    Scene scene(look);
    hs::Renderer renderer(1350, 900);
    renderer.draw(*scene.world);  // loads the textures
    for (auto _ : state) {
        // The world is not advanced between draws, so each iteration has the same particles to
        // draw.
        renderer.draw(*scene.world);
        benchmark::DoNotOptimize(renderer.pixel(675, 450));
    }
    // The counter shows whether the run really had the particles its name promises.
    if (scene.effect) state.counters["live"] = double(scene.effect->particles().size());
}

void BM_DrawSparkles(benchmark::State& state) {
    draw(state, Look::Sparkles);
}
void BM_DrawDrops(benchmark::State& state) {
    draw(state, Look::Drops);
}
void BM_DrawWithout(benchmark::State& state) {
    draw(state, Look::None);
}

}  // namespace

BENCHMARK(BM_ParticleUpdate)
    ->Name("200 particles per frame: update of one effect")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSparkles)
    ->Name("200 particles per frame: 1350x900 frame with 200 turning sparkles")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDrops)
    ->Name("200 particles per frame: 1350x900 frame with 200 unturned drops")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWithout)
    ->Name("200 particles per frame: the same frame without the effect")
    ->Unit(benchmark::kMicrosecond);
