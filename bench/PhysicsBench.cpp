// SPDX-License-Identifier: MIT
// One physics step of a busy scene: 30 trigger areas, 5 of them on a target.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/physics/Box2DPhysics.h"
#include "platform/physics/TriggerArea.h"

namespace {

class Listener : public hs::Component {
public:
    static const hs::ComponentType& type() {
        static const hs::ComponentType t = hs::ComponentType::make<Listener>("Listener");
        return t;
    }
    int heard = 0;
    void onContactBegin(hs::GameObject&) override { ++heard; }
    void onContactStay(hs::GameObject&) override { ++heard; }
};

void PhysicsStep30Areas5Touching(benchmark::State& state) {
    hs::ComponentRegistry reg;
    hs::registerPlatformComponents(reg);
    reg.add(Listener::type());
    auto services = std::make_unique<hs::Services>();
    auto physics = std::make_unique<hs::Box2DPhysics>();
    hs::Box2DPhysics& backend = *physics;
    services->physics = std::move(physics);
    hs::World world(reg, std::move(services));

    hs::GameObject& target = world.create("Target");
    target.add<hs::TriggerArea>().size = {1, 1};
    Listener& listener = target.add<Listener>();
    // 29 more: 5 small ones around the target's edge (touching it, not each
    // other), the rest in a row far off.
    const hs::Vec3 ring[5] = {
        {0.6f, 0, 0}, {-0.6f, 0, 0}, {0, 0.6f, 0}, {0, -0.6f, 0}, {0.6f, 0.6f, 0}};
    for (int i = 0; i < 29; ++i) {
        hs::GameObject& o = world.create("Area" + std::to_string(i));
        o.setPosition(i < 5 ? ring[i] : hs::Vec3{float(i) * 2, 5, 0});
        if (i < 5) o.setLocalScale({0.4f, 0.4f, 1});
        auto& a = o.add<hs::TriggerArea>();
        if (i % 3 == 0) {
            a.shape = "circle";
            a.radius = 0.4f;
        } else if (i % 3 == 1) {
            a.shape = "polygon";
            a.points = {{0, 0.5f}, {-0.5f, -0.4f}, {0.5f, -0.4f}};
        }
        o.add<Listener>();
    }
    world.runFrame(hs::Physics::kStep);  // bodies and fixtures made once

    hs::GameObject& mover = *world.find("Area10");
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        mover.setPosition({20 + x, 5, 0});  // one body follows a dragged object
        backend.step(world);
    }
    benchmark::DoNotOptimize(listener.heard);
    state.counters["contacts"] = double(backend.contactCount());
}
BENCHMARK(PhysicsStep30Areas5Touching);

}  // namespace
