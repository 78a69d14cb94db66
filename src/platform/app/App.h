// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/app/Options.h"
#include "platform/automation/ScriptHost.h"
#include "platform/core/ComponentRegistry.h"

namespace hs {

class World;
class Renderer;
class Window;
class UiSystem;

/// The game binary: reads the command line, opens the window (or runs
/// headless), loads the first scene and runs frames until the game quits,
/// the window closes, the script ends or --frames are done.
class App final : public ScriptHost {
public:
    /// `registerGame` adds the game's own component types.
    App(Options options, std::function<void(ComponentRegistry&)> registerGame);
    ~App() override;

    /// Runs the game; returns the process exit status (0 fine, 1 a script
    /// failed or a check of random play failed, 2 bad command line, script or scene).
    int run(const std::string& firstScene);

    // ScriptHost
    World& world() override { return *world_; }
    void frame() override;
    bool screenshot(const std::string& path) override;
    bool answerGate(bool pass) override;
    Vec3 workPoint(GameObject& tool) override;
    Vec2 toScreen(Vec3 world) override;
    Vec2 objectScreen(GameObject& object) override;

private:
    bool setUp(std::string& error);
    /// Random play (--monkey): the checks decide the exit status.
    int runMonkey(const std::string& scene);
    void pumpEvents();
    void draw();
    float frameTime();

    Options options_;
    ComponentRegistry registry_;
    std::unique_ptr<World> world_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Window> window_;
    bool closed_ = false;
    bool background_ = false;
    std::uint64_t lastTicks_ = 0;
};

}  // namespace hs
