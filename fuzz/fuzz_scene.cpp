// SPDX-License-Identifier: MIT
// Scene files: any text is either refused with a message or loaded, and the
// check alone and the load agree on which. A loaded scene then runs a frame.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneLoader.h"

namespace {

const hs::ComponentRegistry& registry() {
    static const hs::ComponentRegistry r = [] {
        hs::ComponentRegistry reg;
        hs::registerPlatformComponents(reg);
        game::registerComponents(reg);
        return reg;
    }();
    return r;
}

void quietLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Warnings from damaged input are expected by the thousand; keep the
    // fuzzer's own output readable.
    if (!std::getenv("HANDSPA_FUZZ_LOG")) SDL_LogSetOutputFunction(quietLog, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto services = std::make_unique<hs::Services>();
    services->files = hs::Files(HANDSPA_ASSETS);
    hs::World world(registry(), std::move(services));
    world.input().setView({0, 0, 1350, 900});

    hs::SceneLoader loader(world);
    const auto checked = loader.checkText(text, "fuzz.json");
    if (checked && checked->empty()) std::abort();  // a refusal says why
    if (world.sceneName() != "") std::abort();      // checking creates nothing

    const auto loaded = loader.loadText(text, "fuzz.json", "Fuzz");
    if (checked.has_value() != loaded.has_value()) std::abort();
    if (loaded) {
        if (*loaded != *checked) std::abort();
        return 0;
    }
    if (world.sceneName() != "Fuzz") std::abort();
    world.runFrame(1.0f / 60);
    world.runFrame(1.0f / 60);
    return 0;
}
