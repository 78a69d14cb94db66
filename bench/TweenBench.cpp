// SPDX-License-Identifier: MIT
// The cost of one frame of tweens: the budget is a few microseconds for the
// 50 tweens of a busy scene, inside a 10 us frame of 200 sprites.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace {

// n endless tweens of the kinds a scene uses, one per object; every fifth
// object sits under a parent, as tool tips and nails do.
void makeTweens(hs::World& world, int n, bool withFloats) {
    hs::TweenSystem& tw = world.tweens();
    hs::GameObject& parent = world.create("Parent");
    parent.setPosition({1, 1, 0});
    for (int i = 0; i < n; ++i) {
        hs::GameObject& o = world.create("Sprite", i % 5 == 4 ? &parent : nullptr);
        const float f = float(i % 17);
        switch (i % 5) {
            case 0:
                tw.move(o, {f, 2, 0}, 1.5f).ease(hs::Ease::OutBack).loops(-1);
                break;
            case 1:
                tw.scaleTo(o, {1.2f, 1.2f, 1}, 0.7f).ease(hs::Ease::InOutSine).loops(-1);
                break;
            case 2:
                tw.rotateTo(o, {0, 0, 10 * f}, 2).loops(-1);
                break;
            case 3:
                tw.jump(o, {f, 0, 0}, 1, 2, 1).ease(hs::Ease::Linear).loops(-1);
                break;
            case 4:
                if (withFloats)
                    tw.floatTo(o, 0, 1, 1, [&o](float v) { o.setLocalScale({v, v, 1}); }).loops(-1);
                else
                    tw.moveLocal(o, {f, -1, 0}, 0.9f).loops(-1);
                break;
        }
    }
    tw.advance(0);  // all of them started
}

void advanceOneFrame(benchmark::State& state, bool withFloats) {
    hs::ComponentRegistry registry;
    hs::World world(registry);
    const int n = int(state.range(0));
    makeTweens(world, n, withFloats);
    for (auto _ : state) world.tweens().advance(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["tweens"] = double(world.tweens().count());
}

}  // namespace

BENCHMARK_CAPTURE(advanceOneFrame, tweens advancing one frame, false)->Arg(50)->Arg(1000);
BENCHMARK_CAPTURE(advanceOneFrame, tweens with float setters advancing one frame, true)
    ->Arg(50)
    ->Arg(1000);
