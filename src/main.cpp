// SPDX-License-Identifier: MIT
#include <cstdio>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"

int main(int argc, char** argv) {
    hs::ComponentRegistry registry;
    hs::registerPlatformComponents(registry);
    hs::World world(registry);
    world.runFrame(1.0f / 60);
    std::puts("ok");
    return 0;
}
