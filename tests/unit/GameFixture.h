// SPDX-License-Identifier: MIT
// A world with every component type of the game and its real assets, for the
// shell's and the levels' tests.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "game/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Box2DPhysics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UiSystem.h"
#include "shell/Level.h"
#include "shell/LevelSteps.h"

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

/// The window pixel of a world point in the game world's 1350x900 view
/// (the scenes' camera: 3.5 units up from the centre, at the origin).
inline Vec2 gamePixel(Vec3 p) {
    constexpr float kPerUnit = 900.0f / 7.0f;
    return {675 + p.x * kPerUnit, 450 - p.y * kPerUnit};
}

/// The share of the pixels in a box of `half` world units about a world point
/// whose colour is within `tolerance` (0..255, each channel) of `rgb` (0xRRGGBB).
template <class Frame>
float shareNear(const Frame& frame, Vec3 centre, float half, std::uint32_t rgb, int tolerance) {
    const Vec2 a = gamePixel({centre.x - half, centre.y + half, 0});
    const Vec2 b = gamePixel({centre.x + half, centre.y - half, 0});
    int near = 0, all = 0;
    for (int y = int(a.y); y <= int(b.y); ++y)
        for (int x = int(a.x); x <= int(b.x); ++x) {
            const std::uint32_t p = frame.pixel(x, y);
            bool ok = true;
            for (int shift : {16, 8, 0})
                ok = ok &&
                     std::abs(int((p >> shift) & 0xff) - int((rgb >> shift) & 0xff)) <= tolerance;
            near += ok;
            ++all;
        }
    return all ? float(near) / float(all) : 0;
}

/// The other buttons that a finger reaches within `margin` world units of
/// `button`'s touch box (its Button size, else its UIImage's), by the UI's
/// own hit test over a fine grid of points around it.
inline std::set<std::string> buttonsNear(UiSystem& ui, const GameObject& button, float margin) {
    Vec2 half;
    if (const auto* b = button.get<Button>(); b && b->size.x > 0)
        half = b->size * 0.5f;
    else if (const auto* image = button.get<UIImage>())
        half = image->size * 0.5f;
    const Vec3 scale = button.lossyScale();
    half = {half.x * scale.x + margin, half.y * scale.y + margin};
    const Vec3 c = button.position();
    std::set<std::string> out;
    for (float y = -half.y; y <= half.y; y += 0.04f)
        for (float x = -half.x; x <= half.x; x += 0.04f)
            if (GameObject* hit = ui.hit(gamePixel({c.x + x, c.y + y, 0})))
                if (hit != &button && hit->get<Button>()) out.insert(hit->name());
    return out;
}

/// The level playing in the world; fails the test without one.
inline shell::Level& levelOf(World& world) {
    shell::Level* level = shell::Level::in(world);
    EXPECT_NE(level, nullptr) << "no level in " << world.sceneName();
    static_cast<void>(level);
    return *level;
}

/// What a row's handlers report its move done with: its tool, its done
/// button, or its opening button or tray.
inline std::string_view subjectOf(const shell::Row& row) {
    if (!row.tool.empty()) return row.tool;
    if (!row.done.empty()) return row.done;
    return row.opens.empty() ? row.choices : row.opens;
}

/// Runs frames (at most `limit` seconds) until the level's current row waits
/// for the child and, once it is opened, its tool can be picked up.
inline bool untilReady(World& world, float limit = 30) {
    for (int i = 0; i < int(limit * 60); ++i) {
        const shell::LevelRunner& r = levelOf(world).runner();
        const shell::Row* row = r.current();
        const bool toolReady = !row || row->tool.empty() || shell::draggable(world.find(row->tool));
        const bool awaitingTap = row && shell::takesTaps(world.find(row->opens));
        if (r.waiting() && (awaitingTap || toolReady)) return true;
        world.runFrame(1.0f / 60);
    }
    return false;
}

/// Taps the current row's opening button (as its button's operation does)
/// and waits for its tool to come.
inline bool openRow(World& world) {
    if (!untilReady(world)) return false;
    world.runFrame(1.0f / 60);  // a finger comes a frame after the button lit up at the soonest
    shell::Level& level = levelOf(world);
    const shell::Row* row = level.runner().current();
    if (!row || row->opens.empty() || !level.open(row->opens)) return false;
    return untilReady(world);
}

/// Does the current row's move as far as the level sees it: opens it when it
/// has an opening button, reports its move done, and runs frames until the
/// next row waits. The child's work itself (what the tool fades or erases)
/// is left undone.
inline bool doRow(World& world) {
    if (!untilReady(world)) return false;
    shell::Level& level = levelOf(world);
    const shell::Row* row = level.runner().current();
    if (!row) return false;
    if (!row->opens.empty() && shell::takesTaps(world.find(row->opens)) && !openRow(world))
        return false;
    if (!level.complete(subjectOf(*level.runner().current()))) return false;
    return untilReady(world);
}

/// Plays the level's rows, as doRow does, until the row `what` waits.
inline bool playTo(World& world, std::string_view what) {
    for (std::size_t n = 0; n < levelOf(world).runner().rows().size(); ++n) {
        if (!untilReady(world)) return false;
        const shell::Row* row = levelOf(world).runner().current();
        if (row && row->what == what) return true;
        if (!doRow(world)) return false;
    }
    return false;
}

}  // namespace hs::test
