// SPDX-License-Identifier: MIT
// A world with every component type of the game and its real assets, for the
// shell's and the levels' tests.
#pragma once

#include <memory>

#include "game/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Box2DPhysics.h"

namespace hs::test {

inline const ComponentRegistry& gameRegistry() {
    static const ComponentRegistry r = [] {
        ComponentRegistry reg;
        registerPlatformComponents(reg);
        game::registerComponents(reg);
        return reg;
    }();
    return r;
}

/// The game's world on the source tree's assets/, seen through a 1350x900
/// window; with Box2D triggers when `physics` is set.
inline std::unique_ptr<World> makeGameWorld(bool physics = false) {
    auto services = std::make_unique<Services>();
    services->files = Files(HANDSPA_ASSETS);
    if (physics) services->physics = std::make_unique<Box2DPhysics>();
    auto world = std::make_unique<World>(gameRegistry(), std::move(services));
    world->input().setView({0, 0, 1350, 900});
    return world;
}

}  // namespace hs::test
