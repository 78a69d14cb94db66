// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Options.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptHost.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/ShotWriter.h"
#include "platform/time/FramePacer.h"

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

    /// The parts of run(), for tests that push SDL events between frames:
    /// start() sets up and loads the first scene (drawn once) and returns 0 or
    /// the exit status; runFrames() runs up to n turns of the loop (events, a
    /// world frame, a draw) and returns false once the game has quit.
    int start(const std::string& firstScene);
    bool runFrames(long n);
    /// Frames drawn since start (the first picture included).
    long draws() const { return draws_; }
    /// Whether every frame is drawn: always with a window; headless only once
    /// this is turned on (a screenshot draws the frame it shows either way),
    /// so that scripts play far faster than the frames could be drawn.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    /// The time step of the last world frame, seconds.
    float lastFrameTime() const { return lastFrameTime_; }
    /// A clock for the frame times and the pacing (monotonic nanoseconds) and
    /// the sleep that waits on it; unset: the system's. With a clock a
    /// headless app takes real frame times as a window does.
    void setClock(FramePacer::Clock clock, FramePacer::SleepUntil sleepUntil = {});
    /// Whether each frame waits for the display's next frame (vsync, or the
    /// pacer's sleep): on with a window, off headless, where frames run as
    /// fast as they can.
    void setPaced(bool on);
    Renderer& renderer() { return *renderer_; }

    // ScriptHost
    World& world() override { return *world_; }
    void frame() override;
    bool screenshot(const std::string& path) override;
    bool answerGate(bool pass) override;
    Vec3 workPoint(GameObject& tool) override;
    Vec2 toScreen(Vec3 world) override;
    Vec2 objectScreen(GameObject& object) override;
    /// SIGTERM or SIGINT arrived: the run ends at the next frame.
    bool stopped() override;

private:
    bool setUp(std::string& error);
#ifdef __EMSCRIPTEN__
    /// The game quit (the quit box's Yes) in a browser: the loop stops.
    void endInBrowser();

public:
    /// "X Y", the canvas pixel of an object (or a world point "X,Y", the
    /// work point of a tool "work:NAME", or "gate:next", the parental gate's
    /// next right digit), for the browser test; "" when there is none.
    std::string whereOnScreen(const std::string& target);
    /// Runs n frames and draws the last, for the browser test; false once the game quit.
    bool stepInBrowser(int frames);

private:
#endif
    /// Random play (--monkey): the checks decide the exit status.
    int runMonkey(const std::string& scene);
    void pumpEvents();
    void draw();
    /// With HANDSPA_TIMING set: frames played, game time and wall time on stderr.
    void reportPace() const;
    float frameTime();
    /// `status`, or 128 + the signal when one ended the run.
    int exitStatus(int status) const;

    Options options_;
    Script script_;
    ComponentRegistry registry_;
    std::unique_ptr<World> world_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Window> window_;
    bool closed_ = false;
    bool background_ = false;
    std::uint64_t lastTicks_ = 0;
    long draws_ = 0;
    double startedMs_ = 0;  // from process start to the end of start()
    bool drawEveryFrame_;   // headless: off unless a test turns it on
    float lastFrameTime_ = 0;
    FramePacer::Clock clock_;
    bool realClock_ = true;  // headless with the real clock: fixed 1/60 s frames
    FramePacer pacer_;
    bool paced_;
    ShotWriter shots_;
    int shotCount_ = 0;  // screenshots taken in this run, the first is 1
};

}  // namespace hs
