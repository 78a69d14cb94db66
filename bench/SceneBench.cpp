// SPDX-License-Identifier: MIT
// Loading a scene file of 200 objects, the whole way from text to awake.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace {

// Times scene loading from two sources: a generated JSON text already in memory, and the game's
// scene files found by name. The text is built once before the timed loop, so only the loader's
// work on it counts, while the game scenes go through the loader's own file access on each pass.
// Both benchmarks keep one world for all iterations and load into it again and again.
std::string sceneOf200() {
    std::string s =
        R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
    for (int i = 0; i < 199; ++i) {
        // The camera comes first, so each object can open with a comma. For i = 25 the position is
        // (-2.5, -2.4) and the rotation 40; i / 20 is a whole-number row before it is scaled.
        s += R"(, {"name": "Obj)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(i % 20 * 0.5 - 5) + ", " + std::to_string(i / 20 * 0.6 - 3) +
             R"(], "rotation": )" + std::to_string(i % 7 * 10) +
             R"(, "components": [{"type": "TouchArea", "size": [0.5, 0.5]}]})";
    }
    return s + "]}";
}

void BM_LoadSceneOf200Objects(benchmark::State& state) {
    hs::ComponentRegistry reg;
    hs::registerPlatformComponents(reg);
    auto services = std::make_unique<hs::Services>();
    services->files = hs::Files(HANDSPA_ASSETS);
    hs::World world(reg, std::move(services));
    const std::string text = sceneOf200();
    for (auto _ : state) {
        auto err = world.loader().loadText(text, "bench.json", "Bench");
        // The loader returns a message only on failure. Passing it on marks the run as an error,
        // so a broken load cannot pass for a fast one.
        if (err) state.SkipWithError(err->c_str());
        benchmark::DoNotOptimize(world.objectCount());
    }
}
BENCHMARK(BM_LoadSceneOf200Objects)->Unit(benchmark::kMillisecond);

}  // namespace

#include "game/Game.h"

namespace {

// The game's own scene files, the whole way from the file to awake (the
// audio silent): what a player waits for at each change of scene.
void BM_LoadGameScene(benchmark::State& state, const char* name) {
    hs::ComponentRegistry reg;
    hs::registerPlatformComponents(reg);
    // The game's components are added to the platform's, so that its scene files can name both
    // kinds.
    game::registerComponents(reg);
    auto services = std::make_unique<hs::Services>();
    services->files = hs::Files(HANDSPA_ASSETS);
    hs::World world(reg, std::move(services));
    for (auto _ : state) {
        auto err = world.loader().load(name);
        if (err) state.SkipWithError(err->c_str());
        benchmark::DoNotOptimize(world.objectCount());
    }
}
BENCHMARK_CAPTURE(BM_LoadGameScene, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameScene, Scene1, "Scene1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameScene, Scene2, "Scene2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGameScene, Scene3, "Scene3")->Unit(benchmark::kMillisecond);

}  // namespace
