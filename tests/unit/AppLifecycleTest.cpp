// SPDX-License-Identifier: MIT
// The app's life as Android drives it: the same SDL events pushed into a
// running App between frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "RenderFixture.h"
#include "platform/app/App.h"
#include "platform/audio/Audio.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/LayerSourceCache.h"
#include "platform/render/Renderer.h"

namespace hs {
namespace {

using test::kBlue;
using test::kRed;

/// Pushes one SDL event of `event` in its update of frame `atFrame` (1-based).
class Pusher : public Component {
public:
    static const ComponentType& type() {
        // Registering the fields by name lets a scene's JSON set them; the tests hand this type to
        // the App's registry.
        static const ComponentType t = ComponentType::make<Pusher>("Pusher")
                                           .field("event", &Pusher::event)
                                           .field("atFrame", &Pusher::atFrame);
        return t;
    }
    // 0 stands for no SDL event: the component then quits through the device service instead.
    int event = 0;
    // A value below 1 never matches, since the count starts at 1; the default scene uses -1 to
    // keep the component idle.
    int atFrame = 3;
    void update(float) override {
        // Incremented before the comparison, so the first update counts as frame 1, and the action
        // happens once, on the matching frame.
        if (++frames_ != atFrame) return;
        if (event == 0) {
            world().services().device.quit();
            return;
        }
        SDL_Event e{};
        e.type = Uint32(event);
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&e);
    }

private:
    int frames_ = 0;
};

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    // SDL_PushEvent returns 1 on success, 0 when a filter drops the event and a negative value on
    // error, so only 1 will do. A failure leaves this helper, not the test that called it.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class AppLifecycle : public ::testing::Test {
protected:
    AppLifecycle() {
        // At one pixel per unit, the 4 by 4 pixel face below measures 4 units on each side.
        assets.write("sprites/sprites.json", R"({"ppu": 1, "sprites": {}})");
        assets.fill("face.png", 4, 4, kRed);
        // copy_file does not create folders, so the target folder has to exist first.
        std::filesystem::create_directories(assets.root() + "/sounds");
        std::filesystem::create_directories(assets.root() + "/scenes");
        std::filesystem::copy_file(std::string(HANDSPA_TEST_DATA) + "/sounds/tone.ogg",
                                   assets.root() + "/sounds/tone.ogg");
        // Every test gets a playable scene with an idle Pusher; a test that needs another one
        // calls scene again before it starts its app.
        scene(R"({"name": "Pusher", "components": [{"type": "Pusher", "atFrame": -1}]})");
    }

    /// The scene "Life": a camera of 20 units high, a 4-unit red square in the
    /// middle, looping music, and `extra` objects.
    void scene(const std::string& extra) {
        // Overwrites the same file on each call. extra must hold at least one JSON object, because
        // the text before it ends in a comma.
        assets.write("scenes/Life.json", R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "size": 10, "aspect": 1.5}]},
            {"name": "Face", "components": [{"type": "Sprite", "image": "sprites/face.png"}]},
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/tone.ogg",
                                              "loop": true, "music": true, "playOnAwake": true}]},
            {"name": "Hello", "position": [-3.5, 2.2, 0], "components": [{"type": "Text", "text": "Hi", "size": 2,
                                              "font": "fonts/none.ttf"}]},
            )" + extra + "]}");
    }

    Options options() const {
        Options o;
        o.headless = true;
        o.assets = assets.root();
        // Preferences, trace and screenshots all go into the test's own temporary folder, so tests
        // do not share files.
        o.scene = "Life";
        o.prefs = assets.root() + "/prefs.txt";
        o.trace = assets.root() + "/trace.txt";
        o.shots = assets.root();
        // 60 by 40 matches the camera's aspect of 1.5. With 20 units over 40 pixels, one unit is 2
        // pixels, so the face covers 8 by 8 pixels around (30, 20).
        o.width = 60;
        o.height = 40;
        return o;
    }

    /// A headless app that draws every frame, as a window does.
    std::unique_ptr<App> startApp(bool drawEveryFrame = true) {
        auto app =
            std::make_unique<App>(options(), [](ComponentRegistry& r) { r.add(Pusher::type()); });
        // Set before start, so that the choice covers the first picture as well: tests that count
        // draws rely on it.
        app->setDrawEveryFrame(drawEveryFrame);
        // EXPECT, because gtest's fatal ASSERT macros need a function that returns void.
        EXPECT_EQ(app->start(""), 0);
        return app;
    }

    static std::vector<std::uint32_t> pixels(Renderer& r) {
        std::vector<std::uint32_t> out;
        // Row by row from the top index down, so two results are equal only if every pixel matches
        // at the same place.
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) out.push_back(r.pixel(x, y));
        return out;
    }

    test::TempAssets assets;
};

TEST_F(AppLifecycle, TheBackgroundStopsDrawingAndSoundAndTheForegroundResumesBoth) {
    auto app = startApp();
    Audio& audio = *app->world().services().audio;
    // The counters are read after a few normal frames, so the background is compared with an app
    // known to be running.
    ASSERT_TRUE(app->runFrames(3));
    const long drawn = app->draws();
    const std::uint64_t frames = app->world().frameCount();
    EXPECT_EQ(drawn, 4);  // the first picture and three frames
    EXPECT_FALSE(audio.paused());
    ASSERT_EQ(audio.playingCount(), 1);

    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    // runFrames still returns true in the background: the loop goes on handling events, though no
    // game frame passes.
    ASSERT_TRUE(app->runFrames(10));
    EXPECT_EQ(app->draws(), drawn);
    EXPECT_EQ(app->world().frameCount(), frames) << "the game holds still in the background";
    EXPECT_TRUE(audio.paused());
    // The looping music must remain in the list of playing sounds, or there would be nothing to
    // resume.
    EXPECT_EQ(audio.playingCount(), 1) << "paused, not ended";

    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(app->runFrames(2));
    // Exactly two more draws for two frames: the ten held frames are not made up for afterwards.
    EXPECT_EQ(app->draws(), drawn + 2);
    EXPECT_EQ(app->world().frameCount(), frames + 2);
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(audio.playingCount(), 1);
}

TEST_F(AppLifecycle, TheFirstFrameBackIsShortWhateverTheTimeAway) {
    struct Case {
        const char* what;
        bool background;
        std::uint64_t away;  // ms between two frames
        float most;          // the longest step the next frame may take
    };
    // The bounds differ by cause. After the background the step may be at most one frame of 1/60
    // s, about 0.0167; after a stall in the foreground it may reach 0.1 s. The extra 1e-4 absorbs
    // rounding.
    const Case cases[] = {
        {"thirty seconds in the background", true, 30000, 1.0f / 60 + 1e-4f},
        {"a second in the background", true, 1000, 1.0f / 60 + 1e-4f},
        {"a five-second stall in the foreground", false, 5000, 0.1f + 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto app = startApp();
        std::uint64_t now = 1000000000;
        // The clock reads now by reference, so the test moves time by changing the variable. It
        // counts nanoseconds.
        app->setClock([&now] { return now; });
        for (int i = 0; i < 5; ++i) {
            // 20000000 ns is 20 ms, so each step must come out as 0.02 s. That differs from 1/60,
            // which proves that the clock and not a fixed step is in use.
            now += 20000000;
            ASSERT_TRUE(app->runFrames(1));
        }
        EXPECT_NEAR(app->lastFrameTime(), 0.02f, 1e-4f) << "the clock sets the step";
        if (c.background) {
            push(SDL_APP_WILLENTERBACKGROUND);
            push(SDL_APP_DIDENTERBACKGROUND);
            // One turn of the loop lets the app take in the background events before the clock
            // leaps.
            ASSERT_TRUE(app->runFrames(1));
        }
        // Milliseconds to nanoseconds: 30000 becomes 30000000000, which needs the 64-bit type.
        now += c.away * 1000000;
        if (c.background) {
            push(SDL_APP_WILLENTERFOREGROUND);
            push(SDL_APP_DIDENTERFOREGROUND);
        }
        ASSERT_TRUE(app->runFrames(1));
        // The short step must still be above zero, so that game time moves on in that frame.
        EXPECT_GT(app->lastFrameTime(), 0.0f);
        EXPECT_LE(app->lastFrameTime(), c.most);
        // A second ordinary frame shows that the limit applied to the return alone.
        now += 20000000;
        ASSERT_TRUE(app->runFrames(1));
        EXPECT_NEAR(app->lastFrameTime(), 0.02f, 1e-4f) << "then real steps again";
    }
}

TEST_F(AppLifecycle, APacedLoopKeepsSixtyFramesASecondAndAHeadlessOneNeverSleeps) {
    for (const bool paced : {true, false}) {
        SCOPED_TRACE(paced ? "paced, as a window" : "headless");
        auto app = startApp();
        std::uint64_t now = 1000000000;
        int sleeps = 0;
        // Every frame costs 3 ms on the clock; a sleep wakes at its deadline.
        app->setClock([&now] { return now += 3000000; },
                      [&](std::uint64_t until) {
                          ++sleeps;
                          // Time only moves forward: a deadline already passed leaves the clock as
                          // it is.
                          if (until > now) now = until;
                      });
        app->setPaced(paced);
        const std::uint64_t begin = now;
        ASSERT_TRUE(app->runFrames(600));
        const double seconds = double(now - begin) * 1e-9;
        if (paced) {
            EXPECT_NEAR(seconds, 10.0, 0.05) << "600 frames at 60 a second";
            EXPECT_NEAR(app->lastFrameTime(), 1.0f / 60, 1e-4f) << "game time follows the clock";
            // A frame lasts about 16.7 ms and its work takes far less, so nearly every one of the
            // 600 has time left to sleep away.
            EXPECT_GT(sleeps, 590);
        } else {
            // At 3 ms for a single reading a frame, 600 frames take 1.8 s; the limit of 5 s leaves
            // room for a second reading but not for pacing at 60 a second.
            EXPECT_LT(seconds, 5.0);
            EXPECT_EQ(sleeps, 0);
        }
    }
}

TEST_F(AppLifecycle, ARenderResetReadsEveryImageAgainFromItsFile) {
    for (Uint32 event : {Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
        SCOPED_TRACE(event == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        auto app = startApp();
        Renderer& r = app->renderer();
        ASSERT_TRUE(app->runFrames(1));
        const std::vector<std::uint32_t> before = pixels(r);
        // The centre of the 60 by 40 picture, inside the face; later checks use the same point.
        ASSERT_EQ(r.pixel(30, 20), kRed);

        push(event);
        ASSERT_TRUE(app->runFrames(1));
        EXPECT_EQ(pixels(r), before) << "the same picture after the reset";

        // The file changes under the running game: the cache keeps the old
        // pixels until the next reset, which reads the file again.
        assets.fill("face.png", 4, 4, kBlue);
        ASSERT_TRUE(app->runFrames(1));
        EXPECT_EQ(r.pixel(30, 20), kRed);
        push(event);
        ASSERT_TRUE(app->runFrames(1));
        EXPECT_EQ(r.pixel(30, 20), kBlue);
        // The next event's pass starts a new app from the same folder and expects the face to be
        // red again.
        assets.fill("face.png", 4, 4, kRed);
    }
}

TEST_F(AppLifecycle, LowMemoryLetsTheKeptLayerPicturesGo) {
    auto app = startApp();
    // The cache is shared by the whole process, so the test first puts a picture in, to be sure
    // there is something to let go.
    ASSERT_TRUE(LayerSourceCache::shared().get(assets.root() + "/sprites/face.png"));
    ASSERT_GT(LayerSourceCache::shared().bytes(), 0u);
    push(SDL_APP_LOWMEMORY);
    ASSERT_TRUE(app->runFrames(1));
    EXPECT_EQ(LayerSourceCache::shared().bytes(), 0u);
}

TEST_F(AppLifecycle, QuittingEndsRunWithStatusZero) {
    struct Case {
        const char* what;
        int event;  // 0: the game calls Device::quit
    };
    const Case cases[] = {
        {"window closed", SDL_QUIT},
        {"Android ends the app", SDL_APP_TERMINATING},
        {"the game quits", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the constructor's scene before the app loads it, with the case's event number
        // written into the JSON.
        scene(R"({"name": "Pusher", "components": [{"type": "Pusher", "atFrame": 3, "event": )" +
              std::to_string(c.event) + "}]}");
        Options o = options();
        o.frames = -1;  // a headless run would play 600 frames
        App app(o, [](ComponentRegistry& r) { r.add(Pusher::type()); });
        EXPECT_EQ(app.run(""), 0);
        // The event is seen at the start of the frame after the one that pushed it.
        EXPECT_LE(app.world().frameCount(), 4u);
        EXPECT_FALSE(app.runFrames(1)) << "a quit app runs no more frames";
    }
}

// The trace's first line names the renderer that draws; a window that could
// not have an accelerated one says why on the next line (SDL's dummy video
// has none: the window falls back to software).
TEST_F(AppLifecycle, TheTraceStartsWithTheRendererThatDraws) {
    // Must be set before the App starts SDL's video. It lets the window cases run without a
    // screen; the final 1 overwrites a value already present.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    struct Case {
        const char* what;
        bool headless, software;
        bool saysWhy;
    } cases[] = {
        {"headless", true, false, false},
        {"a window without an accelerated renderer", false, false, true},
        {"a window asked to draw in software", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Options o = options();
        o.headless = c.headless;
        o.software = c.software;
        App app(o, [](ComponentRegistry& r) { r.add(Pusher::type()); });
        ASSERT_EQ(app.start(""), 0);
        const auto& lines = app.world().trace().lines();
        // Fatal when too short, since the first two lines are read by index below.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "@renderer software");
        // rfind with position 0 is a prefix test. Only the window that wanted acceleration and did
        // not get it gives a reason; asking for software, or running headless, needs none.
        EXPECT_EQ(lines[1].rfind("no accelerated renderer (", 0) == 0, c.saysWhy) << lines[1];
        EXPECT_FALSE(app.renderer().onDevice());
    }
}

// Issue 8: scripts played headless spent most of their time drawing frames
// that nobody saw; now only a screenshot draws, and it shows the frame it is taken in.
TEST_F(AppLifecycle, HeadlessDrawsOnlyTheFramesThatAScreenshotShows) {
    auto app = startApp(false);
    ASSERT_TRUE(app->runFrames(30));
    // Not even the first picture is drawn, unlike in the tests that draw every frame.
    EXPECT_EQ(app->draws(), 0);
    ASSERT_TRUE(app->screenshot("before.png"));
    EXPECT_EQ(app->draws(), 1);
    ASSERT_EQ(app->renderer().pixel(30, 20), kRed);

    // The face is switched off between the screenshots, so a second picture reusing the old pixels
    // would still be red at the centre.
    app->world().find("Face")->setActive(false);
    ASSERT_TRUE(app->runFrames(1));
    ASSERT_TRUE(app->screenshot("now.png"));
    EXPECT_EQ(app->draws(), 2);
    EXPECT_NE(app->renderer().pixel(30, 20), kRed) << "the screenshot shows this frame";
    EXPECT_TRUE(std::filesystem::exists(assets.root() + "/now.png"));
}

TEST_F(AppLifecycle, TheBackKeyOfAndroidAndOfTheKeyboardReachTheGame) {
    auto app = startApp();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1")
        << "else Android closes the activity instead of sending the key";
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "LandscapeLeft LandscapeRight");
    for (SDL_Keycode key : {SDL_Keycode(SDLK_AC_BACK), SDL_Keycode(SDLK_ESCAPE)}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        ASSERT_TRUE(app->runFrames(1));
        // One app serves both keys, so on the second pass this also shows that the first key's
        // release did not stick.
        EXPECT_FALSE(app->world().input().backReleasedThisFrame());
        SDL_Event e{};
        // Only the release is sent, with no key-down before it: the release alone must count as
        // the back key.
        e.type = SDL_KEYUP;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(app->runFrames(1));
        EXPECT_TRUE(app->world().input().backReleasedThisFrame());
        EXPECT_TRUE(app->runFrames(1)) << "the back key alone does not quit";
    }
}

}  // namespace
}  // namespace hs
