// SPDX-License-Identifier: MIT
#include "platform/app/App.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ads/HouseAds.h"
#include "platform/app/EventPump.h"
#include "platform/app/StopSignals.h"
#include "platform/app/Window.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/automation/Monkey.h"
#include "platform/automation/MonkeyChecks.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/gate/ParentalGate.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSystem.h"
#include "platform/log/Trace.h"
#include "platform/physics/Box2DPhysics.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerSourceCache.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace hs {

#ifdef __EMSCRIPTEN__
namespace {
// The app whose loop the page runs, for the test's questions.
App* browserApp = nullptr;
}  // namespace
#endif

namespace {

/// Milliseconds since this process started (Linux: its start time in
/// /proc/self/stat against the boot clock), for the start-up benchmark.
double msSinceProcessStart() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Field 22 (starttime, in clock ticks) counts from the ')' that ends field 2.
    const char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    unsigned long long start = 0;
    int field = 2;
    for (const char* c = p + 1; *c; ++c)
        if (*c == ' ' && ++field == 22) {
            start = std::strtoull(c + 1, nullptr, 10);
            break;
        }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - double(start) / ticks) * 1000.0;
}

constexpr float kHeadlessFrame = 1.0f / 60;
constexpr float kLongestFrame = 0.1f;
// A headless run with neither a script nor --frames plays ten seconds.
constexpr long kHeadlessDefaultFrames = 600;
}  // namespace

App::App(Options options, std::function<void(ComponentRegistry&)> registerGame)
    : options_(std::move(options)),
      drawEveryFrame_(!options_.headless && !options_.shotsOnly),
      clock_(&FramePacer::now),
#ifdef __EMSCRIPTEN__
      // The page's animation frames pace the game: waiting here would spin.
      paced_(false) {
#else
      paced_(!options_.headless && !options_.shotsOnly) {
#endif
    registerPlatformComponents(registry_);
    if (registerGame) registerGame(registry_);
}

App::~App() {
#ifdef __EMSCRIPTEN__
    if (browserApp == this) browserApp = nullptr;
#endif
    shots_.finish();
    ui_.reset();
    world_.reset();
    renderer_.reset();
    window_.reset();
    SDL_Quit();
}

bool App::setUp(std::string& error) {
    if (options_.headless) {
        // No window and no sound card: the same drawing goes to a surface.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    StopSignals::install();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android: the back key arrives as SDLK_AC_BACK instead of closing the
    // activity, and the screen turns only between the two landscape sides.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }

    auto services = std::make_unique<Services>();
    if (!options_.assets.empty()) services->files = Files(options_.assets);
    services->seed = options_.seed;
    if (std::string why; !services->trace.open(options_.trace, &why)) {
        error = "cannot write the trace file \"" + options_.trace + "\" (" + why + ")";
        return false;
    }
    // A window run without a trace still shows the game's log on the terminal.
    services->trace.setEchoLog(options_.trace.empty());
    Trace* trace = &services->trace;

    // The window first: the trace starts with the renderer that draws.
    int w = options_.width, h = options_.height;
    if (!options_.headless) {
        window_ = std::make_unique<Window>();
        if (!window_->open("Hand Spa", w, h, options_.software)) {
            error = window_->noDisplay()
                        ? "no display (" + window_->error() +
                              "); use --headless to run without a window"
                        : "cannot open a window (" + window_->error() + "); try --headless";
            return false;
        }
        const Vec2 size = window_->size();
        w = int(size.x);
        h = int(size.y);
        pacer_.setRate(window_->refreshRate());
        if (!paced_) window_->setVsync(false);
        pacer_.setVsync(window_->vsync());
        // The window's own events of its making (a browser's canvas sends
        // hidden, then shown) say nothing of the app going away and back.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
    trace->line("@renderer " + (window_ ? window_->rendererName() : std::string("software")));
    if (window_ && !window_->fallback().empty())
        trace->line("no accelerated renderer (" + window_->fallback() + "): drawing in software");
    std::string unkept;
    const std::string prefs =
        options_.prefs.empty() ? Preferences::defaultPath(&unkept) : options_.prefs;
    services->prefs = Preferences(prefs);
    // The unlocks: whichever game writes last, a level once open stays open.
    services->prefs.keepRising({"level2_saves", "level3_saves"});
    services->prefs.onWarning = [trace](std::string_view w) {
        trace->line("@error " + std::string(w));
    };
    services->prefs.onWrite = [trace](std::string_view k, int v) {
        trace->line("@pref " + std::string(k) + "=" + std::to_string(v));
    };
    services->prefs.load();
    // Said once: the child plays on as ever, and nothing of it lasts.
    if (prefs.empty())
        trace->line("@error preferences cannot be kept: " +
                    (unkept.empty() ? std::string("there is no folder for them") : unkept) +
                    "; this run keeps them in memory");

    services->physics = std::make_unique<Box2DPhysics>();
    services->audio = AudioMixer::openOrSilent(
        services->files, [trace](std::string_view line) { trace->line(std::string(line)); });

    world_ = std::make_unique<World>(registry_, std::move(services));
#ifdef __EMSCRIPTEN__
    browserApp = this;  // the page's storage reaches the preferences through it
#endif
    World* world = world_.get();
    world_->services().audio->setErrorHandler([world](const std::string& m) { world->error(m); });
    ui_ = std::make_unique<UiSystem>(*world_);

    renderer_ = std::make_unique<Renderer>(w, h, window_ ? window_->device() : nullptr);
    world_->setScreenSize({float(w), float(h)});
    world_->input().setView(Renderer::letterbox(float(w), float(h), 1.5f));

    // Overlays in drawing order: ads over the UI, the parental gate over the ads.
    HouseAds::install(*world_, *renderer_, *ui_, !options_.noAds);
    world_->services().gate->reseed(options_.seed);
    ParentalGate::install(*world_, *renderer_, *ui_);
    // Tests and headless runs never start a browser; the trace has the URL.
    if (!options_.headless && !std::getenv("HANDSPA_NO_BROWSER"))
        world_->services().device.useSystemBrowser();
    return true;
}

void App::setPaced(bool on) {
    paced_ = on;
    if (window_) {
        window_->setVsync(on);
        pacer_.setVsync(window_->vsync());
    }
}

void App::setClock(FramePacer::Clock clock, FramePacer::SleepUntil sleepUntil) {
    clock_ = std::move(clock);
    realClock_ = false;
    if (!sleepUntil) sleepUntil = [](std::uint64_t) {};
    pacer_ = FramePacer(clock_, std::move(sleepUntil), pacer_.rate());
}

float App::frameTime() {
    if ((options_.headless || options_.shotsOnly) && realClock_) return kHeadlessFrame;
    const std::uint64_t now = clock_();
    const float dt = lastTicks_ ? float(double(now - lastTicks_) * 1e-9) : kHeadlessFrame;
    lastTicks_ = now;
    // A long pause (a drag of the window, the app in the background) must not
    // make the game jump ahead.
    return std::clamp(dt, 0.0f, kLongestFrame);
}

void App::pumpEvents() {
    SDL_Event e;
    const Vec2 size = world_->screenSize();
    while (SDL_PollEvent(&e)) {
        const AppEvent ev = translate(e, world_->input(), int(size.x), int(size.y));
        if (ev.quit) closed_ = true;
        if (ev.toggleFullscreen && window_) {
            window_->toggleFullscreen();
            pacer_.setRate(window_->refreshRate());
        }
        // The device lost its textures (Android after a context loss): every
        // image is read again from its file.
        if (ev.renderReset) renderer_->reset();
        // Decoded pictures kept for the next visit of a scene are read again then.
        if (ev.lowMemory) LayerSourceCache::shared().clear();
        if (ev.background && !background_) {
            background_ = true;
            world_->services().audio->pauseAll();
            world_->pointer().reset();
            world_->services().trace.line("@background");
#ifdef __EMSCRIPTEN__
            // A hidden page's sound stops at its source: no mixing, no callbacks.
            EM_ASM({
                if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.suspend();
            });
#endif
        }
        if (ev.foreground && background_) {
            background_ = false;
            world_->services().trace.line("@foreground");
#ifdef __EMSCRIPTEN__
            EM_ASM({
                if (Module.SDL2 && Module.SDL2.audioContext) Module.SDL2.audioContext.resume();
            });
#endif
            world_->services().audio->resumeAll();
            lastTicks_ = 0;  // the time away does not count
            pacer_.restart();
        }
    }
}

void App::draw() {
    if (window_) window_->fit(*renderer_);
    renderer_->draw(*world_);
    if (window_) window_->present(*renderer_);
    if (draws_++ == 0 && std::getenv("HANDSPA_TIMING"))
        std::fprintf(stderr, "first frame drawn %.1f ms after the process started\n",
                     msSinceProcessStart());
}

bool App::stopped() {
    return StopSignals::received() != 0;
}

int App::exitStatus(int status) const {
    // Ended by SIGTERM or SIGINT: the shell's status for it (143, 130).
    if (const int sig = StopSignals::received()) return 128 + sig;
    return status;
}

void App::frame() {
    if (stopped()) {
        closed_ = true;
        return;
    }
    pumpEvents();
    // In the background the game holds still and nothing is drawn (the device
    // may have no surface); on Android SDL blocks the loop there anyway.
    if (background_) return;
    lastFrameTime_ = frameTime();
    world_->runFrame(lastFrameTime_);
    if (drawEveryFrame_) draw();
    // A window shows one frame per refresh of the display and sleeps between;
    // scripts and random play in a window are paced the same way.
    if (paced_) pacer_.wait();
}

bool App::screenshot(const std::string& file) {
    const std::string path = options_.shots.empty() ? file : options_.shots + "/" + file;
    // Headless frames are drawn only when someone looks at them.
    if (!drawEveryFrame_) draw();
    if (renderer_->onDevice()) {
        // The device's frame was presented: the same frame drawn again and read back.
        renderer_->draw(*world_);
        if (!renderer_->capture()) {
            SDL_Log("screenshot %s: %s", path.c_str(), SDL_GetError());
            return false;
        }
    }
    const SDL_Surface* frame = renderer_->surface();
    if (shots_.save(path, frame->w, frame->h, static_cast<const std::uint32_t*>(frame->pixels),
                    std::size_t(frame->pitch),
                    {{"Scene", world_->sceneName()}, {"Shot", std::to_string(++shotCount_)}}))
        return true;
    SDL_Log("screenshot %s: %s", path.c_str(), SDL_GetError());
    return false;
}

bool App::answerGate(bool pass) {
    ParentalGate* gate = world_->services().gate.get();
    return gate && gate->answer(pass);
}

Vec3 App::workPoint(GameObject& tool) {
    if (auto centre = triggerCentre(tool)) return *centre;
    return tool.position();
}

Vec2 App::toScreen(Vec3 p) {
    const Camera* cam = world_->mainCamera();
    return cam ? cam->worldToScreen(p, world_->input().view()) : Vec2{};
}

Vec2 App::objectScreen(GameObject& object) {
    if (UiSystem::isUiElement(object)) return ui_->screenPosition(object);
    return toScreen(object.position());
}

int App::start(const std::string& firstScene) {
    std::string error;
    if (!setUp(error)) {
        std::fprintf(stderr, "handspa: %s\n", printableText(error).c_str());
        return 2;
    }
    // A script's leading `pref` lines hold before the first scene starts.
    script_.applyInitialPrefs(world_->prefs());
    const std::string scene = options_.scene.empty() ? firstScene : options_.scene;
    if (auto err = world_->loadSceneNow(scene)) {
        std::fprintf(stderr, "handspa: %s\n", printableText(*err).c_str());
        return 2;
    }
    // The first picture shows before the first frame runs (headless nobody sees it).
    if (drawEveryFrame_) draw();
    startedMs_ = msSinceProcessStart();
    return 0;
}

bool App::runFrames(long n) {
    for (long i = 0; i < n; ++i) {
        if (closed_ || world_->services().device.quitRequested()) return false;
        frame();
#ifndef __EMSCRIPTEN__
        if (!options_.headless && background_) SDL_Delay(50);
#endif
    }
    return !closed_ && !world_->services().device.quitRequested();
}

int App::run(const std::string& firstScene) {
    if (!options_.script.empty() && !script_.load(options_.script)) {
        std::fprintf(stderr, "handspa: %s\n", printableText(script_.error()).c_str());
        return kScriptBad;
    }
    if (const int status = start(firstScene)) return status;
    if (!options_.script.empty()) {
        ScriptRunner runner(script_, *this);
        int status = runner.run();
        if (status != kScriptPassed)
            std::fprintf(stderr, "handspa: %s\n", printableText(runner.message()).c_str());
        // A screenshot that could not be written after all fails the script too.
        for (const std::string& failed : shots_.finish()) {
            std::fprintf(stderr, "handspa: the screenshot %s\n", failed.c_str());
            if (status == kScriptPassed) status = kScriptFailed;
        }
        reportPace();
#ifdef __EMSCRIPTEN__
        // The page that played the script reads how it ended (the browser test).
        EM_ASM({ Module.scriptStatus = $0; }, status);
#endif
        return exitStatus(status);
    }
    // Random play with an event budget runs until the budget is spent.
    if (options_.headless && options_.frames < 0 && options_.events < 0)
        options_.frames = kHeadlessDefaultFrames;
    if (options_.monkey)
        return exitStatus(runMonkey(options_.scene.empty() ? firstScene : options_.scene));
    if (options_.frames < 0) {
#ifdef __EMSCRIPTEN__
        browserApp = this;
        // The page owns the loop: one turn per animation frame, none while the
        // page is hidden. This does not return: main's objects stay alive.
        emscripten_set_main_loop_arg(
            [](void* self) {
                // A page that holds the game (the browser test's Module.held)
                // runs frames only when it steps them (handspa_step).
                if (EM_ASM_INT({ return Module.held ? 1 : 0; })) return;
                auto& app = *static_cast<App*>(self);
                if (!app.runFrames(1)) app.endInBrowser();
            },
            this, 0, 1);
#endif
        while (runFrames(1)) {
        }
    } else {
        runFrames(options_.frames);
    }
    reportPace();
    return exitStatus(0);
}

#ifdef __EMSCRIPTEN__
// For the browser test, which touches the page as a player does: where an
// object (by name, or a world point "X,Y") is on the canvas, in its pixels,
// as "X Y"; "" when there is no such object now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* handspa_where(const char* target) {
    static std::string answer;
    answer.clear();
    if (browserApp && target) answer = browserApp->whereOnScreen(target);
    return answer.c_str();
}

// For the page's storage (src/web/pre.js): it read the preferences' folder
// back from IndexedDB, where another tab may have written; this run's
// changes that it has not stored yet go over it again. Returns the last
// change written, for handspa_prefs_stored once they are stored.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned handspa_prefs_rewrite() {
    return browserApp ? browserApp->world().prefs().rewrite() : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void handspa_prefs_stored(unsigned upTo) {
    if (browserApp) browserApp->world().prefs().stored(upTo);
}

// For the browser test: n frames now, then the picture drawn, as a script's
// "frames N" and "shot" do (with ?shots-only the frames are 1/60 s each).
extern "C" EMSCRIPTEN_KEEPALIVE int handspa_step(int frames) {
    if (!browserApp) return 0;
    return browserApp->stepInBrowser(frames) ? 1 : 0;
}

// For the browser test: a script's "gate pass" (1) or "gate cancel" (0),
// answered as the native script runner answers it; 0 when no gate shows.
extern "C" EMSCRIPTEN_KEEPALIVE int handspa_gate(int pass) {
    return browserApp && browserApp->answerGate(pass != 0) ? 1 : 0;
}

bool App::stepInBrowser(int frames) {
    const bool running = runFrames(frames);
    draw();
    return running;
}

std::string App::whereOnScreen(const std::string& target) {
    Vec2 p;
    float x = 0, y = 0;
    char comma = 0;
    if (std::sscanf(target.c_str(), "%f%c%f", &x, &comma, &y) == 3 && comma == ',') {
        p = toScreen({x, y, 0});
    } else if (target.rfind("work:", 0) == 0) {
        // Where a tool does its work (a brush's bristles), not where it is held.
        GameObject* o = world_->find(target.substr(5));
        if (!o) return {};
        p = toScreen(workPoint(*o));
    } else if (target == "gate:next") {
        // The digit a grown-up taps next on the parental gate.
        const ParentalGate* gate = world_->services().gate.get();
        if (!gate || !gate->showing()) return {};
        const int digit = gate->challenge()[std::size_t(gate->progress())];
        p = Canvas::toScreen(gate->digitCentre(digit), world_->input().view());
    } else if (GameObject* o = world_->find(target)) {
        p = objectScreen(*o);
    } else {
        return {};
    }
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

void App::endInBrowser() {
    emscripten_cancel_main_loop();
    world_->services().audio->pauseAll();
    // A page cannot close itself: it tells its page, which starts over.
    EM_ASM({
        if (Module.onQuit) Module.onQuit();
    });
}
#endif

void App::reportPace() const {
    if (!std::getenv("HANDSPA_TIMING")) return;
    const double wall = msSinceProcessStart() / 1000.0;
    const double played = world_->time();
    std::fprintf(stderr,
                 "%llu frames, %.1f s of play in %.3f s: %.0fx real time, %ld drawn; "
                 "ready after %.1f ms, %llu scene loads in %.1f ms\n",
                 static_cast<unsigned long long>(world_->frameCount()), played, wall,
                 wall > 0 ? played / wall : 0.0, draws_, startedMs_,
                 static_cast<unsigned long long>(world_->sceneLoads()),
                 world_->sceneLoadSeconds() * 1000);
}

int App::runMonkey(const std::string& scene) {
    const Monkey::Child child = options_.child == "small"     ? Monkey::Child::Small
                                : options_.child == "literal" ? Monkey::Child::Literal
                                                              : Monkey::Child::None;
    Monkey monkey(*this, *options_.monkey, options_.guided, child);
    MonkeyChecks checks(*world_);
    checks.watchProgress(options_.guided);
    // The actions go on the trace among what they caused, to replay a failure by hand.
    Trace& trace = world_->trace();
    monkey.onAction = [&](const std::string& a) { trace.line("@monkey " + a); };
    // A quit (the "yes" in the main menu's quit box) does not end random play:
    // the run goes on as if the game had been started again where it was.
    while (!closed_) {
        if (options_.frames >= 0 && monkey.frames() >= options_.frames) break;
        if (options_.events >= 0 && monkey.events() >= options_.events) break;
        if (options_.levels >= 0 && long(checks.levelEnds().size()) >= options_.levels) break;
        monkey.frame();
        checks.afterFrame();
    }
    std::printf("monkey seed=%u scene=%s events=%ld actions=%ld %s: %s\n", *options_.monkey,
                scene.c_str(), monkey.events(), monkey.actions(), checks.summary().c_str(),
                checks.ok() ? "ok" : "FAILED");
    for (const std::string& f : checks.failures()) std::printf("monkey: %s\n", f.c_str());
    std::fflush(stdout);
    return checks.ok() ? 0 : 1;
}

}  // namespace hs
