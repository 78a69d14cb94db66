// SPDX-License-Identifier: MIT
// Audio sources in a real world, on the silent backend and on the SDL_mixer
// backend opened on SDL's dummy driver (heard by no one, mixed all the same).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "TestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicDuck.h"
#include "platform/audio/SilentAudio.h"

using namespace hs;

namespace {

// Plays sounds through AudioSource components in a real World and checks the outcome in two
// places: the world's trace, where plays and errors appear as lines, and the Audio backend, asked
// by Voice handle what is running and how loud. The AudioTest fixture builds the world once on the
// silent backend and once on the mixer, so shared behaviour is tested on both; AudioMixerTest
// reuses it for what the mixer alone has. Faults travel from the backend through its error handler
// into the trace. The trace is not cleared inside a test, so loops compare counts before and
// after. The last tests build their own worlds or none, for header checks, the music dip's
// arithmetic and a missing device.
constexpr float kDt = 1.0f / 60;
// Comparisons of heard volume allow one such step, because a volume like 0.8 falls between two of
// them (0.8 * 128 = 102.4).
constexpr float kVolumeStep = 1.0f / 128;  // the mixer's volume resolution
// Relative to the asset folder the fixture's Files is given, here the test data.
const char* const kTone = "sounds/tone.ogg";

// Silent is what a new Services already holds; Mixer has to be opened and put in its place.
enum class Backend { Silent, Mixer };

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Silent ? "Silent" : "Mixer";
}

// Owns the world and lends the tests its audio backend. A test that needs the mixer is skipped
// where the dummy device cannot be opened.
class AudioTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Tests never make a sound, whatever machine they run on.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto services = std::make_unique<Services>();
        services->files = Files(HANDSPA_TEST_DATA);
        if (GetParam() == Backend::Mixer) {
            auto mixer = std::make_unique<AudioMixer>(services->files);
            // The skip returns from SetUp at once and the test body does not run, so nothing uses
            // the world and audio pointers that are still null.
            if (auto why = mixer->open()) GTEST_SKIP() << "no dummy audio device here: " << *why;
            services->audio = std::move(mixer);
        }
        // Taken before the services move into the world. The move hands over ownership and leaves
        // the backend at its address, so the pointer is good as long as the world lives.
        audio = services->audio.get();
        world = std::make_unique<World>(test::testRegistry(), std::move(services));
        // Turns a backend fault into an "@error" line, which is what errors() counts. It has to
        // wait for the world, since the handler writes through it.
        audio->setErrorHandler([this](const std::string& m) { world->error(m); });
    }

    // Adds a source to an active object and fills it in afterwards, so awake has no clip to
    // prepare; tests of decoding ahead set their objects up while inactive instead. Looping is the
    // default here, so that isPlaying() does not depend on how long a test takes.
    AudioSource& source(const std::string& name, bool loop = true, bool music = false,
                        float volume = 1, const std::string& clip = kTone,
                        GameObject* parent = nullptr) {
        auto& s = world->create(name, parent).add<AudioSource>();
        s.clip = Sound{clip};
        s.loop = loop;
        s.music = music;
        s.volume = volume;
        return s;
    }

    // Compares whole lines: "@sound A" does not count "@sound Ahead".
    long count(const std::string& line) const {
        const auto& lines = world->trace().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    // Matches the start alone, because the text after "@error" differs with the fault.
    long errors() const {
        const auto& lines = world->trace().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("@error", 0) == 0; });
    }

    std::unique_ptr<World> world;
    // Borrowed from the world's services, not owned.
    Audio* audio = nullptr;
};

TEST_P(AudioTest, EveryPlayIsTracedWhetherHeardOrNot) {
    EXPECT_EQ(audio->audible(), GetParam() == Backend::Mixer);
    auto& beep = source("Beep", /*loop=*/false);
    auto& hum = source("Hum");
    auto& mute = source("NoClip", true, false, 1, "");
    beep.play();
    beep.play();
    hum.play();
    // An empty clip is a valid state, not a fault: the play is traced, nothing runs and no error
    // is reported.
    mute.play();
    EXPECT_EQ(count("@sound Beep"), 2);
    EXPECT_EQ(count("@sound Hum"), 1);
    EXPECT_EQ(count("@sound NoClip"), 1);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_FALSE(mute.isPlaying());
    EXPECT_EQ(errors(), 0);
    // Checked on the silent backend alone. On the mixer the short sound may or may not have ended
    // by now, so either answer would be right.
    if (GetParam() == Backend::Silent) EXPECT_FALSE(beep.isPlaying()) << "silence has no length";
}

TEST_P(AudioTest, SeveralSourcesPlayAtOnce) {
    auto& a = source("A");
    auto& b = source("B");
    auto& m = source("M", true, /*music=*/true);
    a.play();
    b.play();
    m.play();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_TRUE(m.isPlaying());
    // Music counts as a playing sound too, and the checks below want its channel number to differ
    // from those of the effects.
    EXPECT_EQ(audio->playingCount(), 3);
    EXPECT_NE(a.voice().channel, b.voice().channel);
    EXPECT_NE(b.voice().channel, m.voice().channel);
    EXPECT_NE(a.voice().channel, m.voice().channel);
}

TEST_P(AudioTest, StopEndsOnlyThatSoundAndAStaleHandleReachesNothing) {
    auto& a = source("A");
    auto& b = source("B");
    auto& c = source("C");
    a.play();
    b.play();
    c.play();
    // Copied while B still plays; after the stop it is the stale handle the last part needs.
    const Voice oldB = b.voice();
    b.stop();
    b.stop();  // twice is harmless
    EXPECT_FALSE(b.isPlaying());
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    EXPECT_EQ(audio->playingCount(), 2);

    // play() restarts: the old handle names a sound that is over.
    const Voice oldA = a.voice();
    // Restarting gives a new handle even for the same source and clip. Stopping the old one must
    // therefore leave the new sound running.
    a.play();
    EXPECT_NE(a.voice(), oldA);
    EXPECT_FALSE(audio->playing(oldA));
    audio->stop(oldA);
    EXPECT_TRUE(a.isPlaying());

    // A new sound may take B's old channel; B's old handle must not stop it.
    auto& d = source("D");
    d.play();
    audio->stop(oldB);
    EXPECT_TRUE(d.isPlaying());
    // A, C and D; B is the one that was stopped.
    EXPECT_EQ(audio->playingCount(), 3);
}

// One clip path and the number of errors its plays should leave in total on each backend. The
// counts differ where the file exists but cannot be decoded, since the silent backend does not
// decode.
struct BadClip {
    const char* path;
    int silentErrors;  // the silent backend only sees whether the file is there
    int mixerErrors;
};

TEST_P(AudioTest, AClipThatDoesNotLoadIsOneErrorAndSilence) {
    const BadClip cases[] = {
        {"sounds/nope.ogg", 1, 1},                // no such file
        {"sounds/click.ogg", 0, 1},               // there, but three bytes that decode as nothing
        {"../tests/data/sounds/tone.ogg", 1, 1},  // outside the asset folder
    };
    for (const BadClip& c : cases) {
        SCOPED_TRACE(c.path);
        // Both are taken as starting values because the trace grows over the loop and "One" is
        // played again in each round.
        const long before = errors(), tracedBefore = count("@sound One");
        auto& one = source("One", true, false, 1, c.path);
        auto& two = source("Two", true, false, 1, c.path);
        one.play();
        one.play();
        two.play();
        // Three plays from two sources, yet one error at most: the fault belongs to the clip and
        // is reported once, while the plays are still traced.
        EXPECT_EQ(errors() - before, GetParam() == Backend::Mixer ? c.mixerErrors : c.silentErrors);
        EXPECT_EQ(count("@sound One") - tracedBefore, 2);
        // The silent backend is left out: it cannot know that a file holds nothing playable, so
        // its answer for such a clip says nothing.
        if (GetParam() == Backend::Mixer) {
            EXPECT_FALSE(one.isPlaying());
            EXPECT_EQ(audio->playingCount(), 0);
        }
        // The next round creates objects of the same names, so these go first; the frame lets the
        // world sweep them.
        world->destroy(one.gameObject());
        world->destroy(two.gameObject());
        world->runFrame(kDt);
    }
    auto& good = source("Good");
    good.play();
    EXPECT_TRUE(good.isPlaying()) << "a bad clip leaves the others alone";
}

// Issue 8: an effect is decoded while its scene starts, on the mixer's own
// thread; what the first play finds must be the same as decoding it then.
TEST_P(AudioTest, AClipDecodedAheadPlaysAndItsFaultShowsAtTheFirstPlay) {
    const BadClip cases[] = {
        {kTone, 0, 0},
        {"sounds/nope.ogg", 1, 1},
        {"sounds/click.ogg", 0, 1},
    };
    for (const BadClip& c : cases) {
        SCOPED_TRACE(c.path);
        const long before = errors();
        // Set up while inactive, as a scene file's object is: awake prepares the clip.
        GameObject& o = world->create("Ahead");
        o.setActive(false);
        auto& s = o.add<AudioSource>();
        s.clip = Sound{c.path};
        s.loop = true;
        o.setActive(true);
        EXPECT_EQ(errors(), before) << "nothing is reported before the clip plays";
        s.play();
        s.play();
        const int expected = GetParam() == Backend::Mixer ? c.mixerErrors : c.silentErrors;
        EXPECT_EQ(errors() - before, expected);
        // A clip that should give no error must really run after being prepared; one that should
        // give an error must not.
        if (GetParam() == Backend::Mixer) EXPECT_EQ(s.isPlaying(), expected == 0);
        world->destroy(o);
        world->runFrame(kDt);
    }
}

TEST_P(AudioTest, AClipDecodedAheadAndNeverPlayedIsFreedWhenTheMixerCloses) {
    // The leak checker of the sanitizer build watches the mixer close with it.
    GameObject& o = world->create("Never");
    o.setActive(false);
    o.add<AudioSource>().clip = Sound{kTone};
    o.setActive(true);
    // The cast gives null on the silent backend, which has nothing to decode. On the mixer,
    // waiting here makes sure a decoded clip exists at closing time, rather than one still in the
    // queue.
    if (auto* mixer = dynamic_cast<AudioMixer*>(audio)) mixer->finishDecoding();
    world->runFrame(kDt);
    EXPECT_EQ(audio->playingCount(), 0);
    EXPECT_EQ(errors(), 0);
}

// Issue 8: a clip the game needs before the decoding thread comes to it is
// decoded at once on the game's thread instead of waiting its turn. Without a
// decoding thread (a one-core machine) every prepared clip is decoded so.
TEST(AudioMixerWithoutDecodingThread, PreparedClipsDecodeAtTheirFirstPlayWithTheirFaults) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto services = std::make_unique<Services>();
    services->files = Files(HANDSPA_TEST_DATA);
    auto owned = std::make_unique<AudioMixer>(services->files, /*decodeAhead=*/false);
    if (auto why = owned->open()) GTEST_SKIP() << "no dummy audio device here: " << *why;
    // Taken before ownership moves to the services; the mixer itself stays where it is.
    AudioMixer& mixer = *owned;
    services->audio = std::move(owned);
    World world(test::testRegistry(), std::move(services));
    mixer.setErrorHandler([&world](const std::string& m) { world.error(m); });
    const auto errors = [&world] {
        const auto& lines = world.trace().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind("@error", 0) == 0; });
    };
    const BadClip cases[] = {{kTone, 0, 0}, {"sounds/nope.ogg", 1, 1}, {"sounds/click.ogg", 0, 1}};
    std::vector<AudioSource*> sources;
    for (const BadClip& c : cases) {
        GameObject& o = world.create(c.path);
        o.setActive(false);
        auto& s = o.add<AudioSource>();
        s.clip = Sound{c.path};
        s.loop = true;
        o.setActive(true);  // awake prepares it: queued, and nothing decodes it yet
        sources.push_back(&s);
    }
    EXPECT_EQ(errors(), 0);
    // Playing in reverse shows that a play decodes the clip it needs and does not work through the
    // queue first: the order is click, nope, tone, while tone was queued first.
    for (int i = 2; i >= 0; --i) {  // the last one queued first
        SCOPED_TRACE(cases[i].path);
        const long before = errors();
        sources[std::size_t(i)]->play();
        sources[std::size_t(i)]->play();
        // Two plays, so a fault reported on each of them would give 2 instead of 1.
        EXPECT_EQ(errors() - before, cases[i].mixerErrors);
        EXPECT_EQ(sources[std::size_t(i)]->isPlaying(), cases[i].mixerErrors == 0);
    }
    // One prepared and never played: finishing decodes it here, closing frees it.
    GameObject& never = world.create("Never");
    never.setActive(false);
    never.add<AudioSource>().clip = Sound{kTone};
    never.setActive(true);
    mixer.finishDecoding();
    // The two faults already reported, for nope and click. Finishing the prepared clip adds none.
    EXPECT_EQ(errors(), 2);
}

TEST_P(AudioTest, MutingACategorySilencesItsCurrentAndNewSoundsOnly) {
    for (AudioCategory muted : {AudioCategory::Effects, AudioCategory::Music}) {
        const bool musicMuted = muted == AudioCategory::Music;
        SCOPED_TRACE(musicMuted ? "music muted" : "effects muted");
        // Different volumes on purpose: if muting or unmuting mixed up the categories, 0.5 and
        // 0.75 would tell them apart. Both are whole mixer steps, 64 and 96 of 128.
        auto& fx = source("Fx", true, false, 0.5f);
        auto& mus = source("Mus", true, true, 0.75f);
        fx.play();
        mus.play();
        // `same` is in the muted category and `other` is not, so one set of checks serves both
        // rounds.
        AudioSource& same = musicMuted ? mus : fx;
        AudioSource& other = musicMuted ? fx : mus;
        const float sameVolume = same.volume, otherVolume = other.volume;
        const Voice running = same.voice();

        audio->setMuted(muted, true);
        EXPECT_TRUE(audio->muted(muted));
        EXPECT_FLOAT_EQ(audio->heardVolume(same.voice()), 0);
        EXPECT_TRUE(same.isPlaying()) << "a muted sound keeps running";
        EXPECT_NEAR(audio->heardVolume(other.voice()), otherVolume, kVolumeStep);

        // Started while its category is muted. It must run silently and reach its full volume of 1
        // once unmuted.
        auto& late = source("Late", true, musicMuted);
        late.play();
        // The rounds share one trace: the effects round has already left one "@sound Late", so the
        // music round sees the second.
        EXPECT_EQ(count("@sound Late"), musicMuted ? 2 : 1) << "traced while muted too";
        EXPECT_TRUE(late.isPlaying());
        EXPECT_FLOAT_EQ(audio->heardVolume(late.voice()), 0);

        audio->setMuted(muted, false);
        EXPECT_EQ(same.voice(), running) << "unmuting resumes, it does not restart";
        EXPECT_NEAR(audio->heardVolume(same.voice()), sameVolume, kVolumeStep);
        EXPECT_NEAR(audio->heardVolume(late.voice()), 1, kVolumeStep);
        EXPECT_NEAR(audio->heardVolume(other.voice()), otherVolume, kVolumeStep);

        // All three loop and would otherwise still be playing in the next round, where the count
        // at the end must be 0 again.
        for (auto* s : {&fx, &mus, &late}) world->destroy(s->gameObject());
        world->runFrame(kDt);
        EXPECT_EQ(audio->playingCount(), 0);
    }
}

TEST_P(AudioTest, PauseHoldsSoundsWithoutEndingThem) {
    auto& a = source("A");
    a.play();
    audio->pauseAll();
    auto& b = source("B");
    b.play();  // while in the background: waits with the others
    EXPECT_TRUE(audio->paused());
    // Paused is not ended: a source goes on reporting that it plays, so code that waits for a
    // sound to finish is not released by a trip to the background.
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    audio->resumeAll();
    EXPECT_FALSE(audio->paused());
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

TEST_P(AudioTest, AKeptSourcePlaysOnThroughASceneLoadAndTheOthersStop) {
    ASSERT_EQ(world->loader().loadText(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/tone.ogg",
                                          "loop": true, "music": true, "playOnAwake": true}]},
        {"name": "Splash", "components": [{"type": "AudioSource", "clip": "sounds/tone.ogg",
                                           "loop": true, "playOnAwake": true}]}]})",
                                       "one.json", "One"),
              std::nullopt);
    GameObject* musicObj = world->findAny("Music");
    auto* music = musicObj->get<AudioSource>();
    auto* splash = world->findAny("Splash")->get<AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    ASSERT_TRUE(splash->isPlaying());
    // Handles are copied because `splash` points into the first scene and must not be used after
    // the second has loaded. The handle can still be asked about.
    const Voice musicVoice = music->voice(), splashVoice = splash->voice();
    world->keepOnLoad(*musicObj);

    ASSERT_EQ(world->loader().loadText(R"({"objects": [
        {"name": "Jingle", "components": [{"type": "AudioSource", "clip": "sounds/tone.ogg",
                                           "loop": true, "playOnAwake": true}]}]})",
                                       "two.json", "Two"),
              std::nullopt);
    // The same object, not one of the same name: the pointer has to match, and so `music` is still
    // valid below.
    EXPECT_EQ(world->findAny("Music"), musicObj);
    EXPECT_EQ(music->voice(), musicVoice) << "the same sound, not a restart";
    EXPECT_TRUE(audio->playing(musicVoice));
    EXPECT_EQ(count("@sound Music"), 1);
    EXPECT_FALSE(audio->playing(splashVoice)) << "went with its scene";
    EXPECT_EQ(count("@sound Jingle"), 1);
    EXPECT_TRUE(world->findAny("Jingle")->get<AudioSource>()->isPlaying());
    // The kept music and the new scene's jingle; a leaked splash would make it 3.
    EXPECT_EQ(audio->playingCount(), 2);
}

// One way for a source to lose its right to sound. The action gets both objects, since half of the
// cases act on the parent and must reach the child through it.
struct Ending {
    const char* what;
    std::function<void(World&, GameObject& parent, GameObject& child)> act;
};

TEST_P(AudioTest, TheSoundEndsWithItsSource) {
    const Ending endings[] = {
        {"object destroyed", [](World& w, GameObject&, GameObject& c) { w.destroy(c); }},
        {"parent destroyed", [](World& w, GameObject& p, GameObject&) { w.destroy(p); }},
        {"component removed", [](World&, GameObject&, GameObject& c) { c.remove<AudioSource>(); }},
        {"object deactivated", [](World&, GameObject&, GameObject& c) { c.setActive(false); }},
        {"parent deactivated", [](World&, GameObject& p, GameObject&) { p.setActive(false); }},
        {"component disabled",
         [](World&, GameObject&, GameObject& c) { c.get<AudioSource>()->setEnabled(false); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        auto& parent = world->create("Parent");
        auto& src = source("Child", true, false, 1, kTone, &parent);
        GameObject& child = src.gameObject();
        // An id instead of the reference, because one case destroys the parent. Looking the id up
        // later gives null then, and the tidy-up is skipped.
        const ObjectId parentId = parent.id();
        src.play();
        const Voice v = src.voice();
        ASSERT_TRUE(audio->playing(v));
        const long traced = count("@sound Child");

        e.act(*world, parent, child);
        src.play();  // ignored: removed, inactive or disabled (still allocated until the sweep)
        // The play after the ending must leave no trace line either; a silent but traced play
        // would fail here.
        EXPECT_EQ(count("@sound Child"), traced);
        world->runFrame(kDt);
        EXPECT_FALSE(audio->playing(v));
        EXPECT_EQ(audio->playingCount(), 0);

        // Destroying the parent takes the child along, whether it is merely switched off or has
        // lost its source.
        if (GameObject* p = world->get(parentId)) world->destroy(*p);
        world->runFrame(kDt);
    }
}

TEST_P(AudioTest, PlayOnAwakePlaysOnceNotOnEachActivation) {
    ASSERT_EQ(world->loader().loadText(R"({"objects": [
        {"name": "Late", "active": false,
         "components": [{"type": "AudioSource", "clip": "sounds/tone.ogg", "loop": true,
                         "playOnAwake": true}]}]})",
                                       "late.json", "Late"),
              std::nullopt);
    GameObject* late = world->findAny("Late");
    auto* src = late->get<AudioSource>();
    EXPECT_FALSE(src->isPlaying()) << "inactive: awake has not run";
    late->setActive(true);
    EXPECT_TRUE(src->isPlaying());
    late->setActive(false);
    EXPECT_FALSE(src->isPlaying());
    // A second activation after the sound was stopped by switching off. Play-on-awake belongs to
    // the first activation, and the frame that follows gives a late start the chance to show.
    late->setActive(true);
    world->runFrame(kDt);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(count("@sound Late"), 1);
}

// Runs the shared tests once on each backend, with the backend's name in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, AudioTest, ::testing::Values(Backend::Silent, Backend::Mixer),
                         backendName);

/// What only the real mixer has: a fixed number of channels and its own clip cache.
class AudioMixerTest : public AudioTest {};

TEST_P(AudioMixerTest, WhenEveryChannelIsBusyTheOldestEffectMakesRoomNeverTheMusic) {
    auto& music = source("Music", true, true);
    music.play();  // streamed: it takes none of the mixing channels
    std::vector<AudioSource*> fx;
    // One effect more than there are channels, so exactly one has to give way. With the music
    // streamed beside them, kChannels effects and one tune are left playing.
    for (int i = 0; i < AudioMixer::kChannels + 1; ++i) {
        fx.push_back(&source("Fx" + std::to_string(i)));
        fx.back()->play();
    }
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(fx[0]->isPlaying()) << "the oldest effect gave its channel";
    EXPECT_TRUE(fx[1]->isPlaying());
    EXPECT_TRUE(fx.back()->isPlaying());
    EXPECT_EQ(audio->playingCount(), AudioMixer::kChannels + 1);
    // A source that lost its channel can start again. It now counts as the newest, so the next to
    // give way is Fx1 and not Fx0 again.
    fx[0]->play();  // takes the next oldest, Fx1
    EXPECT_TRUE(fx[0]->isPlaying());
    EXPECT_FALSE(fx[1]->isPlaying());
    EXPECT_TRUE(music.isPlaying());
}

TEST_P(AudioMixerTest, ASoundResolvedByAnotherBackendFindsItsOwnClipHere) {
    // The app may swap the silent default for the mixer once sounds are known.
    SilentAudio silent(world->services().files);
    // Swallows the error for the missing file, which is asked for just to fill the silent
    // backend's slot 0.
    silent.setErrorHandler([](const std::string&) {});
    silent.clip("sounds/nope.ogg");
    Sound tone{kTone};
    // The Sound now remembers slot 1 of the silent backend. In the mixer below, tone is slot 0 and
    // click is slot 1, so reusing the remembered number would play the wrong clip.
    ASSERT_EQ(silent.clip(tone), 1);
    audio->clip(kTone);
    audio->clip("sounds/click.ogg");  // slot 1 here names another clip
    EXPECT_EQ(audio->clip(tone), 0);
    const Voice v = audio->play(audio->clip(tone), AudioCategory::Effects, 1, true);
    EXPECT_TRUE(audio->playing(v));
}

/// Waits (on the audio thread's own pace) until `done` holds; false after 5 s.
bool within5s(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST_P(AudioMixerTest, AVoiceDipsTheMusicWhileItPlaysAndTheMusicComesBack) {
    auto& music = source("Music", true, true, 0.8f);
    music.play();
    const Voice tune = music.voice();
    // Half the volume is close enough to -6 dB: the exact factor is about 0.501, which gives 0.401
    // instead of 0.4.
    const float full = 0.8f, dipped = 0.8f * 0.5f;  // -6 dB
    // Two steps, about 0.016, cover both the mixer's rounding and the small error of taking -6 dB
    // as one half. Full and dipped are 0.4 apart, so they cannot be confused.
    auto near = [&](float v) { return std::abs(audio->heardVolume(tune) - v) <= 2 * kVolumeStep; };

    auto& effect = source("Effect");
    effect.play();
    // Twice the tenth of a second a dip takes to reach its depth, so a wrongly started dip would
    // be visible by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(near(full)) << "an effect that is no voice leaves the music alone";

    auto& voice = source("Voice");
    // Set before play(), so the sound counts as a voice from its start. This flag is the
    // difference from "Effect" above.
    voice.ducksMusic = true;
    voice.play();
    ASSERT_TRUE(within5s([&] { return near(dipped); })) << audio->heardVolume(tune);
    // Reaching the level is not enough: after some more time the music must still be there and not
    // lower.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(near(dipped)) << "no deeper than the dip: " << audio->heardVolume(tune);

    // Muted while dipped, the music stays silent; unmuted, it is dipped still.
    audio->setMuted(AudioCategory::Music, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FLOAT_EQ(audio->heardVolume(tune), 0);
    audio->setMuted(AudioCategory::Music, false);
    EXPECT_TRUE(near(dipped)) << audio->heardVolume(tune);

    // A paused voice speaks no more: the music comes back, and dips again on resume.
    audio->pauseAll();
    audio->resumeAll();
    voice.stop();
    ASSERT_TRUE(within5s([&] { return near(full); })) << audio->heardVolume(tune);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.voice(), tune) << "the music dipped, it never restarted";
}

// The inherited fixture needs its own instantiation. The mixer alone is listed, since channels and
// the dip's audible effect do not exist on the silent backend.
INSTANTIATE_TEST_SUITE_P(Backends, AudioMixerTest, ::testing::Values(Backend::Mixer), backendName);

// Drives the dip's arithmetic with given times instead of a clock, so the levels can be checked
// exactly. The music falls by the whole depth in 0.1 s and takes 0.4 s to climb back.
TEST(MusicDuck, FallsQuicklyToItsDepthAndRisesGentlyBack) {
    struct Step {
        bool voice;
        double seconds;
        float dbAfter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const float depth = MusicDuck::kDepthDb;
    // The last case by numbers, with a depth of 6 dB: 0.1 s without a voice climbs a quarter of
    // it, 1.5 dB, then 0.01 s with one falls a tenth of it, 0.6 dB, leaving 0.9 dB above the
    // lowest point.
    const Case cases[] = {
        {"down in a tenth of a second, and no deeper",
         {{true, 0.05, depth / 2}, {true, 0.05, depth}, {true, 1, depth}}},
        {"back up in 0.4 s, and no louder than before",
         {{true, 1, depth}, {false, 0.2, depth / 2}, {false, 0.2, 0}, {false, 5, 0}}},
        {"a voice that stops half-way down starts back from there",
         {{true, 0.05, depth / 2}, {false, 0.1, depth / 4}, {false, 0.1, 0}}},
        {"no voice: nothing moves", {{false, 1, 0}}},
        {"a time that runs backwards moves nothing", {{true, -1, 0}}},
        {"a second voice at once keeps it down",
         {{true, 0.2, depth}, {false, 0.1, depth + 1.5f}, {true, 0.01, depth + 0.9f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One object per case: the level carries over from step to step within a case, but must
        // start at 0 for the next.
        MusicDuck duck;
        for (const Step& s : c.steps) {
            const float gain = duck.advance(s.voice, s.seconds);
            EXPECT_NEAR(duck.gainDb(), s.dbAfter, 1e-4);
            // advance() returns the factor for the volume, not decibels: 0 dB gives 1, and -6 dB
            // gives 10^(-6/20), about 0.501.
            EXPECT_NEAR(gain, std::pow(10.0f, s.dbAfter / 20), 1e-4);
        }
    }
}

/// A WAV file: a format chunk of `tag` (1 PCM) and the samples, with the
/// numbers that go in the header given one by one.
std::string wav(int channels, int rate, int bits, int block, int tag = 1,
                const std::string& before = "") {
    // The lowest n bytes of v, least significant first, as RIFF wants its numbers: le(16, 4) is 10
    // 00 00 00 in hex.
    auto le = [](std::uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i, v >>= 8) out += char(v & 0xff);
        return out;
    };
    const std::string samples(4000, '\0');
    const std::string fmt = le(std::uint32_t(tag), 2) + le(std::uint32_t(channels), 2) +
                            le(std::uint32_t(rate), 4) + le(std::uint32_t(rate * block), 4) +
                            le(std::uint32_t(block), 2) + le(std::uint32_t(bits), 2);
    // The format chunk has the short length of 16 bytes whatever the tag, which is why the
    // extensible tag 0xfffe, whose format needs more fields, is refused as too short.
    std::string body = "WAVE" + before + "fmt " + le(16, 4) + fmt;
    body += "data" + le(std::uint32_t(samples.size()), 4) + samples;
    // The RIFF length counts from "WAVE" to the end and leaves out its own 8 bytes. With nothing
    // in `before` that is 4 + 24 + 4008 = 4036.
    return "RIFF" + le(std::uint32_t(body.size()), 4) + body;
}

/// An Ogg page's CRC (polynomial 0x04c11db7, not reflected), over the page
/// with its own CRC field zero.
std::uint32_t oggCrc(const std::string& page) {
    std::uint32_t crc = 0;
    for (const char c : page) {
        // The byte enters at the top of the register, because this CRC works from the highest bit
        // down.
        crc ^= std::uint32_t(static_cast<unsigned char>(c)) << 24;
        // Shifts out the top bit and applies the polynomial if that bit was set. `<<` binds
        // tighter than `^`, so the shift comes first.
        for (int i = 0; i < 8; ++i) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

/// tone.ogg with bytes of its Vorbis identification header changed (at, to)
/// and its first page's CRC made right again, so only the header is wrong.
std::string oggWith(std::initializer_list<std::pair<std::size_t, char>> changes) {
    std::ifstream in(std::string(HANDSPA_TEST_DATA) + "/" + kTone, std::ios::binary);
    std::string ogg{std::istreambuf_iterator<char>(in), {}};
    // Byte 26 of an Ogg page holds the number of entries in its segment table, which starts at
    // byte 27; the page's data follows the table.
    const std::size_t segments = static_cast<unsigned char>(ogg.at(26));
    std::size_t length = 27 + segments;
    // Adds the segment sizes to get the whole page. With one segment of 30 bytes, the size of a
    // Vorbis identification header, that is 27 + 1 + 30 = 58.
    for (std::size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(ogg[27 + i]);
    // Offsets count from the start of the packet, so 11 is the channel count and 12 to 15 the
    // sample rate, wherever the segment table ends. at() throws if an offset is past the file.
    for (const auto& [at, value] : changes) ogg.at(27 + segments + at) = value;
    // The CRC is defined over a page whose CRC field is zero, so the old value must go before the
    // new one is computed.
    for (int i = 22; i < 26; ++i) ogg[std::size_t(i)] = 0;
    // The first page alone: a page's CRC covers just that page, and the later ones are unchanged.
    const std::uint32_t crc = oggCrc(ogg.substr(0, length));
    for (int i = 0; i < 4; ++i) ogg[std::size_t(22 + i)] = char(crc >> (8 * i) & 0xff);
    return ogg;
}

// Issue 26: a 4 KB WAV whose header said 0 channels stopped the game with
// SIGFPE inside SDL (SDL_mixer's reading of its length divides by the size of
// a sample). Every number a decoder divides by is checked first.
TEST(AudioMixerHeaders, HeadersThatADecoderCannotTakeAreRefusedBeforeItReadsThemIssue26) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // mkdtemp writes the chosen letters over the XXXXXX in place, so `dir` is a writable string
    // and holds the real folder name afterwards.
    std::string dir = (std::filesystem::temp_directory_path() / "handspa-sounds-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    std::filesystem::create_directories(dir + "/sounds");
    // Four sounds that must play, so that a check refusing too much fails as well, then headers
    // wrong in one respect. "cut" ends after 30 bytes: 12 for RIFF and WAVE, 8 for the chunk's
    // name and length, and just 10 of its 16 bytes of format.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;  // nullptr: it plays
    } cases[] = {
        {"mono16", wav(1, 22050, 16, 2), nullptr},
        {"stereo8", wav(2, 8000, 8, 2), nullptr},
        {"float", wav(1, 44100, 32, 4, 3), nullptr},
        {"tone", oggWith({}), nullptr},
        {"no-channels", wav(0, 44100, 16, 0), "a WAV file of 0 channels (the game plays 1 to 8)"},
        {"nine-channels", wav(9, 44100, 16, 18), "a WAV file of 9 channels"},
        {"no-rate", wav(1, 0, 16, 2), "a WAV file of 0 samples a second"},
        {"no-bits", wav(1, 44100, 0, 0), "a WAV file of 0 bits a sample"},
        {"12-bits", wav(1, 44100, 12, 2), "a WAV file of 12 bits a sample"},
        {"no-block", wav(2, 44100, 16, 0),
         "a WAV file whose block of 0 bytes does not hold 2 channels of 16 bits"},
        {"adpcm", wav(1, 44100, 4, 256, 2),
         "a WAV file of a kind the game does not play (format 2)"},
        {"extensible", wav(0, 44100, 16, 0, 0xfffe), "a WAV file whose format chunk is too short"},
        {"odd-chunk", wav(1, 44100, 16, 2, 1, std::string("LIST\x03\0\0\0abc")),
         "a WAV file with a chunk of odd length"},
        {"cut", wav(1, 44100, 16, 2).substr(0, 30), "the file ends early"},
        {"ogg-no-channels", oggWith({{11, '\0'}}), "an Ogg Vorbis file of 0 channels"},
        {"ogg-no-rate", oggWith({{12, '\0'}, {13, '\0'}, {14, '\0'}, {15, '\0'}}),
         "an Ogg Vorbis file of 0 samples a second"},
        {"ogg-opus", oggWith({{1, 'O'}}), "an Ogg file that holds no Vorbis sound"},
        {"aiff", "FORM\0\0\0\x04AIFF", "not a WAV or Ogg Vorbis sound"},
    };
    // Everything is stored under ".wav", the Ogg files too. That "tone" still plays shows the kind
    // is read from the content, not from the file name.
    for (const auto& c : cases) {
        std::ofstream(dir + "/sounds/" + c.name + ".wav", std::ios::binary) << c.bytes;
    }
    {
        auto services = std::make_unique<Services>();
        services->files = Files(dir);
        auto mixer = std::make_unique<AudioMixer>(services->files);
        if (auto why = mixer->open()) GTEST_SKIP() << "no dummy audio device here: " << *why;
        services->audio = std::move(mixer);
        World world(test::testRegistry(), std::move(services));
        world.services().audio->setErrorHandler([&](const std::string& m) { world.error(m); });
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // All cases share one world and trace, so the errors of this one are the lines added
            // from here on.
            const std::size_t before = world.trace().lines().size();
            auto& s = world.create(c.name).add<AudioSource>();
            s.clip = Sound{std::string("sounds/") + c.name + ".wav"};
            s.loop = true;
            s.play();
            EXPECT_EQ(s.isPlaying(), c.why == nullptr);
            const auto& lines = world.trace().lines();
            std::string errors;
            for (std::size_t i = before; i < lines.size(); ++i)
                if (lines[i].rfind("@error", 0) == 0) errors += lines[i] + "\n";
            if (!c.why) {
                EXPECT_EQ(errors, "");
                continue;
            }
            // The start of the message is compared, so `why` may stop early: "a WAV file of 9
            // channels" need not repeat the range that follows it.
            const std::string want =
                std::string("@error sound \"sounds/") + c.name + ".wav\" did not load: " + c.why;
            EXPECT_EQ(errors.rfind(want, 0), 0u) << errors;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioWithoutDevice, AMixerThatIsNotOpenPlaysNothingAndStillTraces) {
    auto services = std::make_unique<Services>();
    services->files = Files(HANDSPA_TEST_DATA);
    // Not opened on purpose. The source plays through it as through any other backend.
    services->audio = std::make_unique<AudioMixer>(services->files);
    World world(test::testRegistry(), std::move(services));
    auto& src = world.create("Beep").add<AudioSource>();
    src.clip = Sound{kTone};
    src.loop = true;
    src.play();
    EXPECT_TRUE(world.trace().has("@sound Beep"));
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(world.services().audio->playingCount(), 0);
    EXPECT_EQ(world.trace().lines().size(), 1u) << "no error: the clip was never tried";
}

TEST(AudioWithoutDevice, AFailedOpenFallsBackToSilenceWithOnePlainLine) {
    // SDL knows no driver of this name, so opening the device fails on every machine.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Files files(HANDSPA_TEST_DATA);
    std::vector<std::string> log;
    // Gives back a usable backend even when the device cannot be opened, so the caller need not
    // test for null; the reason goes to the log function.
    auto audio = AudioMixer::openOrSilent(files, [&](const std::string& l) { log.push_back(l); });
    // Put back before the checks, because a failed ASSERT leaves the test at once and later tests
    // in this process would inherit the bad driver name.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->audible());
    EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    // One line in all: the failure must be reported, and reported once.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("audio: ", 0), 0u) << log[0];
    EXPECT_EQ(log[0].find("@"), std::string::npos) << "a plain log line, not an event";
}

}  // namespace
