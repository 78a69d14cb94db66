// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "TestSupport.h"
#include "platform/fx/Animator.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/log/Trace.h"
#include "platform/ui/UIImage.h"

namespace hs::test {
namespace {

// Drives particle effects and animators through whole frames of a World and checks the state they
// expose, the lines they trace and, for drawing, the pixels of a small frame. Time moves in steps
// of 1/60 s, so a count of frames stands for a known age: 30 frames are half a second. What play,
// setEnabled and setActive do at once is checked before the next frame runs. Objects belong to the
// test's World, so the references the helpers hand out last no longer than the object does.
constexpr float kDt = 1 / 60.0f;

void run(World& w, int frames) {
    // Zero frames is allowed and leaves the world just as play() or setEnabled() left it, which is
    // how the tables check immediate effects.
    for (int i = 0; i < frames; ++i) w.runFrame(kDt);
}

int traced(World& w, const std::string& line) {
    // Matches the whole line, and counts add up over a test, so a second check includes the plays
    // seen by the first.
    const auto& lines = w.trace().lines();
    return int(std::count(lines.begin(), lines.end(), line));
}

class Particles : public ::testing::Test {
protected:
    Particles() : world(makeWorld()) {}

    ParticleEffect& effect(const std::string& name = "Fx", Vec3 at = {}) {
        GameObject& o = world->create(name);
        o.setLocalPosition(at);
        auto& e = o.add<ParticleEffect>();
        // Longer than the runs that keep it (at most 120 frames, 2 s), so live counts equal
        // emitted counts until a test sets a shorter life.
        e.lifetime = 10;
        return e;
    }

    std::unique_ptr<World> world;
};

TEST_F(Particles, EmissionCountsOverTime) {
    struct Case {
        const char* label;
        int burst;
        float rate, duration;
        bool loop;
        int frames;
        std::uint64_t emitted;
        bool emitting;  // still emitting after those frames
    } cases[] = {
        // clang-format off
        {"a burst is emitted at once",        12, 0,  0,   false, 0,   12, false},
        {"a burst alone emits nothing later", 12, 0,  0,   false, 60,  12, false},
        {"10 per second over one second",     0,  10, 1,   false, 60,  10, false},
        {"the duration ends the emission",    0,  10, 1,   false, 120, 10, false},
        {"no duration: until stopped",        0,  10, 0,   false, 120, 20, true},
        {"burst and rate together",           5,  30, 0.5, false, 60,  20, false},
        {"a looping burst every half second", 4,  0,  0.5, true,  60,  12, true},
        {"a loop with a rate goes on",        0,  10, 0.5, true,  90,  15, true},
        {"a fraction is owed, not lost",      0,  4,  0,   false, 45,  3,  true},
        // clang-format on
    };
    // The expected counts are the bursts plus rate times emitting time: 5 + 30 x 0.5 s = 20 for
    // burst and rate together, 4 x 3 = 12 for the looping burst, which fires at 0, 0.5 and 1 s,
    // and 4 x 0.75 s = 3 for the low rate, which gives less than one particle a frame and so must
    // carry the remainder.
    for (const auto& c : cases) {
        auto& e = effect(c.label);
        e.burst = c.burst;
        e.rate = c.rate;
        e.duration = c.duration;
        e.loop = c.loop;
        e.play();
        run(*world, c.frames);
        EXPECT_EQ(e.emitted(), c.emitted) << c.label;
        EXPECT_EQ(e.particles().size(), c.emitted) << c.label << ": all alive (lifetime 10)";
        // A burst with no rate, duration or loop has nothing left to emit after play(), so this is
        // false even at frame 0 while its particles live on.
        EXPECT_EQ(e.isEmitting(), c.emitting) << c.label;
        // The object goes at the end of a frame, so one more frame is run to keep the cases apart.
        world->destroy(e.gameObject());
        run(*world, 1);
    }
}

TEST_F(Particles, EveryPlayIsTracedButNotWhenInactive) {
    auto& e = effect("Sparkles");
    e.burst = 3;
    e.play();
    // A second play adds to the first instead of restarting it: 3 + 3 = 6 live particles and two
    // trace lines.
    e.play();
    EXPECT_EQ(traced(*world, "@particles Sparkles"), 2);
    EXPECT_EQ(e.particles().size(), 6u);

    e.setEnabled(false);
    EXPECT_TRUE(e.particles().empty()) << "disabling drops the live particles";
    // Ignored while disabled, and not remembered: enabling afterwards does not make up for it, as
    // the unchanged counts below show.
    e.play();
    e.setEnabled(true);
    e.gameObject().setActive(false);
    e.play();
    EXPECT_EQ(traced(*world, "@particles Sparkles"), 2);
    // A running total: it keeps its 6 though disabling emptied the live list.
    EXPECT_EQ(e.emitted(), 6u);

    // playOnAwake plays as the object is made, traced like any play.
    GameObject& o = world->create("Rain");
    // Inactive first, so that adding the component does not wake it before its fields are set.
    o.setActive(false);
    auto& rain = o.add<ParticleEffect>();
    rain.playOnAwake = true;
    rain.burst = 2;
    EXPECT_EQ(traced(*world, "@particles Rain"), 0);
    o.setActive(true);
    EXPECT_EQ(traced(*world, "@particles Rain"), 1);
    // No frame has run: activation alone has emitted the burst.
    EXPECT_EQ(rain.particles().size(), 2u);
}

TEST_F(Particles, PlayAndStopReachTheEffectsBelow) {
    auto& top = effect("Praise");
    top.rate = 10;
    // An object without an effect in between: play and stop must pass through it to what lies
    // deeper.
    GameObject& plain = world->create("Holder", &top.gameObject());
    GameObject& deep = world->create("Confetti", &plain);
    auto& confetti = deep.add<ParticleEffect>();
    confetti.rate = 10;
    GameObject& deeper = world->create("Glitter", &deep);
    auto& glitter = deeper.add<ParticleEffect>();
    glitter.burst = 3;
    top.play();
    // The deepest effect is traced last, after those above it.
    EXPECT_EQ(world->trace().lines().back(), "@particles Glitter");
    EXPECT_EQ(traced(*world, "@particles Praise"), 1);
    EXPECT_EQ(traced(*world, "@particles Confetti"), 1);
    EXPECT_EQ(glitter.particles().size(), 3u);
    EXPECT_TRUE(confetti.isEmitting());
    top.stop();
    EXPECT_FALSE(confetti.isEmitting());
    // Playing the one below does not reach up.
    confetti.play();
    EXPECT_FALSE(top.isEmitting());
}

TEST_F(Particles, StopLetsTheLiveOnesFinish) {
    auto& e = effect();
    e.rate = 60;
    e.lifetime = 0.5f;
    e.play();
    run(*world, 30);  // 0.5 s: the first ones are about to die
    e.stop();
    const std::size_t live = e.particles().size();
    const std::uint64_t emitted = e.emitted();
    // 60 per second for 0.5 s is about 30 emitted; the loose bound leaves room for those already
    // dying.
    EXPECT_GT(live, 20u);
    EXPECT_FALSE(e.isEmitting());
    // isEmitting() ends with stop(), while isPlaying() holds until the last live particle is gone.
    EXPECT_TRUE(e.isPlaying());
    // 10 frames are a third of the 30-frame life, so the oldest go and the youngest stay; the 25
    // after that outlast the last one emitted.
    run(*world, 10);
    EXPECT_EQ(e.emitted(), emitted) << "nothing new after stop";
    EXPECT_LT(e.particles().size(), live);
    EXPECT_FALSE(e.particles().empty());
    run(*world, 25);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(Particles, MaxParticlesCapsTheLiveOnes) {
    auto& e = effect();
    e.maxParticles = 50;
    e.burst = 80;
    e.rate = 100;
    // Three lifetimes fit in the 90 frames below, so the first 50 die and their replacements must
    // bring the total over 100.
    e.lifetime = 0.5f;
    e.play();
    EXPECT_EQ(e.particles().size(), 50u);
    for (int i = 0; i < 90; ++i) {
        world->runFrame(kDt);
        // Checked after each frame, since the rate keeps pushing against the cap.
        ASSERT_LE(e.particles().size(), 50u);
    }
    // Room frees up as they die: new ones take it.
    EXPECT_GT(e.emitted(), 100u);
}

TEST_F(Particles, MovementGravityAndSpreadFollowTheFields) {
    auto& e = effect("Fx", {1, 2, 0});
    e.burst = 200;
    e.speed = 2;
    e.direction = 90;
    // The spread is the full width about the direction, so 30 degrees to either side.
    e.spread = 60;  // 60 to 120 degrees
    e.play();
    run(*world, 30);  // 0.5 s
    for (const auto& p : e.particles()) {
        const Vec2 d = e.worldPosition(p) - Vec2{1, 2};
        // 2 units per second for 0.5 s is 1 unit from the emitter, whatever the direction.
        EXPECT_NEAR(d.length(), 1.0f, 1e-3f);
        // atan2 gives radians; the division turns them into degrees, as the fields use.
        const float angle = std::atan2(d.y, d.x) / kDegToRad;
        EXPECT_GE(angle, 60 - 1e-3f);
        EXPECT_LE(angle, 120 + 1e-3f);
    }
    // Falling from rest: y = -g t^2 / 2 (up to the step of one frame).
    auto& drop = effect("Drop");
    drop.burst = 1;
    drop.speed = 0;
    drop.gravity = -2;
    drop.play();
    // One second of fall gives -2 x 1 / 2 = -1. Stepping the speed frame by frame can be off by
    // about 2 x 1 / 60 / 2 = 0.017, which the 0.02 allows.
    run(*world, 60);
    EXPECT_NEAR(drop.worldPosition(drop.particles()[0]).y, -1.0f, 0.02f);
}

TEST_F(Particles, WorldSpaceStaysBehindLocalSpaceMovesAlong) {
    for (bool local : {false, true}) {
        auto& e = effect(local ? "Local" : "World", {1, 1, 0});
        e.localSpace = local;
        e.burst = 1;
        // No speed, so a change of place can come from the emitter alone and exact comparison
        // holds.
        e.speed = 0;
        e.play();
        run(*world, 1);
        EXPECT_EQ(e.worldPosition(e.particles()[0]), (Vec2{1, 1})) << local;
        e.gameObject().setPosition({3, -1, 0});
        run(*world, 1);
        const Vec2 expected = local ? Vec2{3, -1} : Vec2{1, 1};
        EXPECT_EQ(e.worldPosition(e.particles()[0]), expected) << local;
        // New world-space particles start where the emitter is now.
        e.play();
        // The new particle comes after the old one in the list, so index 1 is the one just born.
        // In local space both now sit on the emitter.
        EXPECT_EQ(e.worldPosition(e.particles()[1]), (Vec2{3, -1})) << local;
    }
}

TEST_F(Particles, TheSameSeedReplaysTheSameParticles) {
    auto positions = [](unsigned seed) {
        auto services = std::make_unique<Services>();
        // The seed must be in the services before the world takes them over.
        services->seed = seed;
        World w(testRegistry(), std::move(services));
        auto& e = w.create("Fx").add<ParticleEffect>();
        e.burst = 20;
        e.rate = 30;
        // Direction, speed, life and colour all vary, so a different seed has many ways to show.
        e.spread = 360;
        e.speedSpread = 1;
        e.lifetimeSpread = 0.5f;
        e.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        e.play();
        for (int i = 0; i < 30; ++i) w.runFrame(kDt);
        std::vector<float> out;
        // Place, life and colour are flattened into one list and compared exactly: a replay has to
        // match without tolerance.
        for (const auto& p : e.particles())
            out.insert(out.end(), {p.pos.x, p.pos.y, p.life, float(p.color)});
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(Particles, SizeAndAlphaOverTheLife) {
    auto& e = effect();
    e.lifetime = 1;
    e.startSize = 2;
    e.endSize = 0;
    e.fadeOut = true;
    e.colors = {{1, 1, 1, 0.5f}};
    e.burst = 1;
    e.play();
    // 15 frames are a quarter of the life: the size is 2 - 2 x 0.25 = 1.5, and the alpha is the
    // colour's 0.5 x 0.75 = 0.375.
    run(*world, 15);
    // The reference is good only while no frame runs, as a frame may move or remove particles.
    const auto& p = e.particles()[0];
    EXPECT_NEAR(e.sizeOf(p), 1.5f, 1e-3f);
    EXPECT_NEAR(e.alphaOf(p), 0.5f * 0.75f, 1e-3f);
    // Takes effect on a particle already alive, as alphaOf() works from the current fields. A
    // quarter of the life is half way through this fade-in, so the alpha halves again to 0.1875.
    e.fadeIn = 0.5f;
    EXPECT_NEAR(e.alphaOf(p), 0.5f * 0.75f * 0.5f, 1e-3f);
}

TEST(EffectPrefabs, EachLoadsAndShowsParticles) {
    auto world = makeWorld(HANDSPA_ASSETS);
    const auto failed = world->loader().loadText(R"({"include": ["prefabs/effects.json"],
        "objects": [{"prefab": "Sparkles", "name": "Sparkles"}, {"prefab": "Water", "name": "Water"},
                    {"prefab": "Pour", "name": "Pour"}, {"prefab": "Stars", "name": "Stars"},
                    {"prefab": "Pour", "name": "Sand", "components": [{"type": "ParticleEffect",
                     "colors": ["#e8c27a"], "gravity": -4}]}]})",
                                                 "effects_test.json", "EffectsTest");
    // The result holds an error text when loading fails. The message is built only on failure, so
    // an empty result is not read.
    ASSERT_FALSE(failed) << *failed;
    for (const char* name : {"Sparkles", "Water", "Pour", "Stars", "Sand"}) {
        auto* e = world->find(name)->get<ParticleEffect>();
        ASSERT_TRUE(e) << name;
        // Plays only those not running yet: a second play of Stars, which starts by itself, would
        // break its trace count of 1 below.
        if (!e->isPlaying()) e->play();
        run(*world, 20);
        EXPECT_FALSE(e->particles().empty()) << name;
    }
    // The praise burst is two effects: stars, and confetti below them.
    world->find("Sparkles")->get<ParticleEffect>()->play();
    run(*world, 20);
    EXPECT_FALSE(world->find("Confetti")->get<ParticleEffect>()->particles().empty());
    EXPECT_EQ(traced(*world, "@particles Stars"), 1) << "plays by itself";
    // The value written beside the prefab's name reached the effect that the prefab made.
    EXPECT_EQ(world->find("Sand")->get<ParticleEffect>()->gravity, -4);
}

// Pixels: one green particle at the origin, between a red sprite (order 0)
// and a blue one of a varying order, in a 30 x 20 frame at one pixel per unit.
using ParticleDraw = RenderFixture;

TEST_F(ParticleDraw, DrawnAtTheirOrderAmongTheSprites) {
    auto& red = sprite("red", assets.fill("red.png", 6, 6, kRed));
    // Red covers columns 12 to 17 about the centre. Blue at x = 4 falls on columns 18 and 19,
    // clear of the particle's pixels, until a case moves it to the origin.
    auto& blue = sprite("blue", assets.fill("blue.png", 2, 2, kBlue), {4, 0, 0});
    GameObject& o = world->create("Fx");
    auto& e = o.add<ParticleEffect>();
    e.image = Image{assets.fill("green.png", 2, 2, kGreen)};
    // Stays at 1; the cases move the sprites' orders about it.
    e.order = 1;
    e.burst = 1;
    e.speed = 0;
    e.play();
    red.order = 0;
    struct Case {
        int redOrder, blueOrder;
        Vec3 blueAt;
        const char* expected;  // the particle's 2 x 2 pixels
    } cases[] = {
        {0, 2, {4, 0, 0}, "GG\nGG\n"},  // above the red
        {2, 3, {4, 0, 0}, "RR\nRR\n"},  // below it
        {0, 2, {0, 0, 0}, "BB\nBB\n"},  // below the blue
        {0, 0, {0, 0, 0}, "GG\nGG\n"},  // above the blue of a lower order
        {1, 0, {4, 0, 0}, "GG\nGG\n"},  // a tie with the red: later in the hierarchy
    };
    for (const auto& c : cases) {
        red.order = c.redOrder;
        blue.order = c.blueOrder;
        blue.gameObject().setLocalPosition(c.blueAt);
        // No frame is run: the burst exists from play() on, and drawing uses the orders and places
        // just set.
        renderer.draw(*world);
        EXPECT_EQ(region(14, 9, 2, 2), c.expected) << c.redOrder << " " << c.blueOrder;
    }
}

TEST_F(ParticleDraw, TurnedParticlesKeepTheirShape) {
    const std::uint32_t R = kRed, G = kGreen;
    GameObject& o = world->create("Fx");
    auto& e = o.add<ParticleEffect>();
    // Red on top, green below, and taller than wide, so a wrong turn or swapped sides show in the
    // pixels.
    e.image = Image{assets.png("tall.png", 2, 4, {R, R, R, R, G, G, G, G})};
    e.localSpace = true;  // so the particle turns with the emitter
    e.burst = 1;
    e.speed = 0;
    e.play();
    struct Case {
        float angle;
        const char* expected;
    } cases[] = {
        {0, "......\n..RR..\n..RR..\n..GG..\n..GG..\n......\n"},
        {90, "......\n......\n.RRGG.\n.RRGG.\n......\n......\n"},  // the top turned left
        {180, "......\n..GG..\n..GG..\n..RR..\n..RR..\n......\n"},
        {270, "......\n......\n.GGRR.\n.GGRR.\n......\n......\n"},
    };
    for (const auto& c : cases) {
        o.setLocalRotation({0, 0, c.angle});
        renderer.draw(*world);
        // The image turns about the centre of the frame. At 0 degrees it fills columns 14 and 15,
        // rows 8 to 11, inside a window that starts at column 12, row 7.
        EXPECT_EQ(region(12, 7, 6, 6), c.expected) << c.angle;
    }
    // At 45 degrees: still about 8 pixels of the image, none lost or doubled.
    o.setLocalRotation({0, 0, 45});
    renderer.draw(*world);
    int red = 0, green = 0;
    // Scans the whole frame, so stray pixels count too. The 2 x 4 image has 4 red and 4 green
    // pixels, and one either way is allowed for slanted edges.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) red += at(x, y) == kRed, green += at(x, y) == kGreen;
    EXPECT_NEAR(red, 4, 1);
    EXPECT_NEAR(green, 4, 1);
}

TEST_F(ParticleDraw, SizeTintAndFadeReachThePixels) {
    GameObject& o = world->create("Fx");
    // The centre is column 15 - 5 = 10, so 4 pixels fill columns 8 to 11 and the window from 7 to
    // 12 shows a blank border.
    o.setLocalPosition({-5, 0, 0});
    auto& e = o.add<ParticleEffect>();
    e.image = Image{assets.fill("white.png", 2, 2, kWhite)};
    e.burst = 1;
    e.speed = 0;
    e.startSize = 2;  // 4 x 4 pixels
    e.colors = {{1, 0, 0, 1}};
    e.play();
    renderer.draw(*world);
    EXPECT_EQ(region(7, 7, 6, 6),
              "......\n"
              ".RRRR.\n"
              ".RRRR.\n"
              ".RRRR.\n"
              ".RRRR.\n"
              "......\n");
    // Local space: the emitter's scale and position carry the particle.
    e.localSpace = true;
    // Removes the old particle, so the next play leaves just one to draw.
    e.clear();
    e.play();
    o.setLocalPosition({5, 0, 0});
    o.setLocalScale({0.5f, 0.5f, 1});  // 2 x 2 pixels
    // The emitter moved after play(), yet the particle follows without a frame: the centre is
    // column 15 + 5 = 20, and 2 pixels fill columns 19 and 20.
    renderer.draw(*world);
    EXPECT_EQ(region(18, 8, 4, 4),
              "....\n"
              ".RR.\n"
              ".RR.\n"
              "....\n");
    // Half way through a fading life: half the tint over the background.
    e.fadeOut = true;
    e.lifetime = 1;
    e.clear();
    e.play();
    run(*world, 30);
    renderer.draw(*world);
    // Red sits in bits 16 to 23 and green in bits 8 to 15. At alpha 0.5 over a background of 128,
    // red is (255 + 128) / 2 = 191 and green (0 + 128) / 2 = 64.
    const std::uint32_t half = at(20, 10);
    EXPECT_NEAR(int(half >> 16 & 0xff), (255 + 128) / 2, 3);
    EXPECT_NEAR(int(half >> 8 & 0xff), 64, 3);
    run(*world, 30);
    renderer.draw(*world);
    EXPECT_EQ(at(20, 10), kBack) << "gone at the end of its life";
}

// --- animators ------------------------------------------------------------------

void expectNear(Vec3 got, Vec3 want, const std::string& label) {
    // The tolerance takes up the rounding from adding many 1/60 s steps.
    EXPECT_NEAR(got.x, want.x, 1e-3f) << label;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << label;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << label;
}

// Puts each animator on an object with a known, uneven placement, so a clip's offset can be told
// from where the object stood.
class Animators : public ::testing::Test {
protected:
    Animators() : world(makeWorld()) {}

    /// An object at an authored placement, with an animator enabled there.
    Animator& animator(const std::string& clip, float amount, float period = 1, float delay = 0) {
        GameObject& o = world->create(clip);
        o.setLocalPosition(kAt);
        o.setLocalRotation({0, 0, 30});
        o.setLocalScale({2, 3, 1});
        auto& a = o.add<Animator>();
        a.setEnabled(false);  // fields first, as a scene file sets them
        a.clip = clip;
        a.amount = amount;
        a.period = period;
        a.delay = delay;
        // Enabling takes the current placement as the rest the clip adds to, so it comes after the
        // transform is set.
        a.setEnabled(true);
        return a;
    }

    static constexpr Vec3 kAt{1, 2, 0};
    std::unique_ptr<World> world;
};

TEST_F(Animators, EachClipAddsItsOffsetToTheRestPlacement) {
    struct Case {
        const char* clip;
        float amount, period, delay;
        int frames;     // of 1/60 s
        Vec3 position;  // expected local values
        float rotation;
        Vec3 scale;
    } cases[] = {
        // clang-format off
        {"pulse",  1.2f, 1, 0,   0,  kAt, 30, {2, 3, 1}},            // starts at rest
        {"pulse",  1.2f, 1, 0,   15, kAt, 30, {2.2f, 3.3f, 1}},      // a quarter: half way
        {"pulse",  1.2f, 1, 0,   30, kAt, 30, {2.4f, 3.6f, 1}},      // a half: the full amount
        {"pulse",  1.2f, 1, 0,   60, kAt, 30, {2, 3, 1}},            // back after a period
        {"pulse",  1.2f, 1, 0.5, 30, kAt, 30, {2, 3, 1}},            // still waiting
        {"pulse",  1.2f, 1, 0.5, 60, kAt, 30, {2.4f, 3.6f, 1}},
        {"wiggle", 10,   1, 0,   15, kAt, 40, {2, 3, 1}},
        {"wiggle", 10,   1, 0,   45, kAt, 20, {2, 3, 1}},
        {"wiggle", 10,   2, 0,   30, kAt, 40, {2, 3, 1}},            // a longer period
        {"bob",    0.5f, 1, 0,   15, {1, 2.5f, 0}, 30, {2, 3, 1}},
        {"bob",    0.5f, 1, 0,   45, {1, 1.5f, 0}, 30, {2, 3, 1}},
        {"spin",   90,   1, 0,   30, kAt, 75, {2, 3, 1}},            // degrees per second
        {"spin",   90,   1, 0,   240, kAt, 30, {2, 3, 1}},           // whole turns wrap
        // clang-format on
    };
    // Pulse multiplies the scale by a factor that goes from 1 to the amount and back: at a quarter
    // period it is 1.1, so {2, 3} becomes {2.2, 3.3}. Wiggle and bob swing both ways, plus the
    // amount at a quarter and minus it at three quarters. Spin adds 90 x 0.5 s = 45 degrees to the
    // rest of 30, which gives 75. A delay is taken off the time first.
    for (const auto& c : cases) {
        auto& a = animator(c.clip, c.amount, c.period, c.delay);
        run(*world, c.frames);
        const GameObject& o = a.gameObject();
        const std::string label = std::string(c.clip) + " after " + std::to_string(c.frames);
        expectNear(o.localPosition(), c.position, label + " position");
        expectNear(o.localScale(), c.scale, label + " scale");
        // fmod keeps the sign of its input, so 360 is added first to bring a small negative angle
        // into range.
        EXPECT_NEAR(std::fmod(o.localRotation().z + 360, 360.0f), c.rotation, 1e-2f) << label;
        world->destroy(a.gameObject());
        run(*world, 1);
    }
}

TEST_F(Animators, DisableRestoresRestEnableResumesResetStartsOver) {
    auto& a = animator("bob", 1, 1);
    GameObject& o = a.gameObject();
    // A quarter period puts the bob at its top: 2 + 1 = 3.
    run(*world, 15);
    EXPECT_NEAR(o.localPosition().y, 3, 1e-3f);
    a.setEnabled(false);
    EXPECT_EQ(o.localPosition(), kAt) << "at rest at once";
    run(*world, 30);
    EXPECT_EQ(o.localPosition(), kAt) << "a disabled animator stays still";

    // Moved while disabled: the new place is the rest it bobs about, and the
    // clock goes on from a quarter period.
    o.setLocalPosition({4, 0, 0});
    a.setEnabled(true);
    // The offset is back without a frame: 0 + 1 = 1. Had the clock run through the 30 disabled
    // frames, it would stand at three quarters and give -1.
    EXPECT_NEAR(o.localPosition().y, 1, 1e-3f);
    // From a quarter to half a period, where the swing crosses the rest height.
    run(*world, 15);
    EXPECT_NEAR(o.localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(o.localPosition().x, 4, 1e-6f);

    // Time and offset return to zero at once, but the rest stays the one taken at the last enable.
    a.reset();
    EXPECT_NEAR(a.time(), 0, 1e-6f);
    EXPECT_NEAR(o.localPosition().y, 0, 1e-6f);
    run(*world, 15);
    EXPECT_NEAR(o.localPosition().y, 1, 1e-3f) << "a quarter period after the reset";

    // Deactivating the object is a disable too.
    o.setActive(false);
    EXPECT_NEAR(o.localPosition().y, 0, 1e-6f);

    // Only the animated property is put back: a scale set meanwhile stays.
    o.setActive(true);
    o.setLocalScale({5, 5, 1});
    a.setEnabled(false);
    EXPECT_EQ(o.localScale(), (Vec3{5, 5, 1}));
}

TEST_F(Animators, FramesCycleTheImageAndPutItBack) {
    GameObject& o = world->create("Flag");
    auto& s = o.add<Sprite>();
    s.image = Image{"sprites/rest.png"};
    auto& a = o.add<Animator>();
    a.setEnabled(false);
    a.clip = "frames";
    a.frames = {Image{"a.png"}, Image{"b.png"}, Image{"c.png"}};
    a.fps = 4;
    a.setEnabled(true);
    struct Step {
        int frames;  // more frames of 1/60 s
        const char* image;
    } steps[] = {{0, "a.png"}, {14, "a.png"}, {2, "b.png"}, {15, "c.png"}, {15, "a.png"}};
    // At 4 images per second each lasts 15 frames. The steps add up to 0, 14, 16, 31 and 46
    // frames, just beside the changes at 15, 30 and 45, so rounding cannot flip a result; at 46
    // the list has wrapped to its first image.
    for (const auto& st : steps) {
        run(*world, st.frames);
        EXPECT_EQ(s.image.path, st.image) << a.time();
    }
    a.setEnabled(false);
    EXPECT_EQ(s.image.path, "sprites/rest.png");

    // A UI image when there is no sprite.
    GameObject& b = world->create("Button");
    auto& img = b.add<UIImage>();
    img.image = Image{"sprites/ui/btn_play.png"};
    auto& ba = b.add<Animator>();
    ba.setEnabled(false);
    ba.clip = "frames";
    ba.frames = {Image{"x.png"}, Image{"y.png"}};
    ba.delay = 0.5f;
    ba.setEnabled(true);
    // 15 frames are 0.25 s of the 0.5 s delay, so the image is untouched; 20 more make 0.583 s,
    // just into the first image of the clip.
    run(*world, 15);
    EXPECT_EQ(img.image.path, "sprites/ui/btn_play.png") << "waiting for the delay";
    run(*world, 20);
    EXPECT_EQ(img.image.path, "x.png");
}

TEST_F(Animators, SceneFileFieldsAndChecks) {
    // An empty result means the text passed. An empty frames list is accepted here, with a clip
    // that is not "frames".
    const auto ok = world->loader().checkText(
        R"({"objects": [{"name": "B", "components": [{"type": "Animator", "clip": "wiggle",
            "amount": 8, "period": 0.6, "delay": 0.2, "fps": 12, "frames": []}]}]})",
        "a.json");
    EXPECT_FALSE(ok) << *ok;
    const auto bad = world->loader().checkText(
        R"({"objects": [{"name": "B", "components": [{"type": "Animator", "clip": "jiggle"}]}]})",
        "b.json");
    ASSERT_TRUE(bad);
    // The message must name the field and list a clip that is allowed.
    EXPECT_NE(bad->find("clip"), std::string::npos) << *bad;
    EXPECT_NE(bad->find("\"pulse\""), std::string::npos) << *bad;
}

}  // namespace
}  // namespace hs::test
