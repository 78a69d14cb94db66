// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"

namespace {

using hs::Ease;
using hs::Vec3;

// Tests the easing curves against numbers worked out by hand, then the tween system on live
// objects in a small world. A fixture test starts tweens through tw, moves time on, and reads back
// transforms, callback counts and tw.count(). Time moves in two ways: frames() and seconds() run
// whole world frames, while tw.advance() steps the tweens alone, for one long step, a step of
// zero, or an end with no world frame in between. Callbacks capture test locals by reference, so a
// tween must not fire once those locals are gone.
constexpr float kFrame = 1 / 60.0f;
constexpr float kNear = 1e-4f;

// A component that owns completion callbacks in these tests.
class Owner : public hs::Component {
public:
    // The static is built on the first call and shared by later ones, so the type keeps one
    // address for the whole run.
    static const hs::ComponentType& type() {
        static const hs::ComponentType t = hs::ComponentType::make<Owner>("TweenTestOwner");
        return t;
    }
};

// Meant for values partway through a tween, where float steps of 1/60 s add up with rounding.
// Exact landings are checked with EXPECT_EQ instead, because even a tiny miss must fail there.
void expectNear(Vec3 got, Vec3 want, float tol = kNear) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class TweenTest : public ::testing::Test {
protected:
    /// n frames of 1/60 s through the whole world frame.
    void frames(int n) {
        // The step is fixed, so results do not depend on the speed of the machine. seconds()
        // rounds its frame count because 0.1f / kFrame need not come out as exactly 6, and a plain
        // cast could then drop a frame.
        for (int i = 0; i < n; ++i) world.runFrame(kFrame);
    }
    /// Whole seconds of frames (0.5 s = 30 frames).
    void seconds(float s) { frames(int(std::lround(s / kFrame))); }

    // Members are built from top to bottom: the registry must stand before the world that takes
    // it, and tw and obj, which are references into the world, after it.
    hs::ComponentRegistry registry;
    hs::World world{registry};
    hs::TweenSystem& tw = world.tweens();
    hs::GameObject& obj = world.create("Thing");
};

// --- eases ---------------------------------------------------------------------------

struct EaseCase {
    // Used in both directions: easeFromName must accept this spelling and easeName must give it
    // back.
    const char* name;
    Ease ease;
    double half;     // f(0.5), worked out by hand from the standard formula
    double quarter;  // f(0.25), from the standard formula (tells the in-out halves apart)
};

constexpr double kC1 = 1.70158;     // back overshoot
constexpr double kBounce = 7.5625;  // bounce: n1 = 7.5625, d1 = 2.75
// std::sqrt need not be usable in a constant expression, hence const and not constexpr. kEases
// reads both values, so they must stay defined above it.
const double kRoot3Half = std::sqrt(3.0) / 2;
const double kRoot2Half = std::sqrt(2.0) / 2;

// The in-out curves give 0.5 at the middle, so the quarter column is what checks their shape. For
// the power curves it follows from the in curve: inOutCubic(0.25) = inCubic(0.5) / 2 = 0.0625, and
// outCubic(0.25) = 1 - 0.75^3 = 0.578125. A new curve needs a row here to be covered by the two
// tests below.
const EaseCase kEases[] = {
    {"linear", Ease::Linear, 0.5, 0.25},
    {"inSine", Ease::InSine, 1 - kRoot2Half, 0.07612047},  // 1 - cos(pi/4)
    {"outSine", Ease::OutSine, kRoot2Half, 0.3826834},     // sin(pi/4)
    {"inOutSine", Ease::InOutSine, 0.5, 0.1464466},        // (1 - cos(pi/2)) / 2
    {"inQuad", Ease::InQuad, 0.25, 0.0625},
    {"outQuad", Ease::OutQuad, 0.75, 0.4375},
    {"inOutQuad", Ease::InOutQuad, 0.5, 0.125},
    {"inCubic", Ease::InCubic, 0.125, 0.015625},
    {"outCubic", Ease::OutCubic, 0.875, 0.578125},
    {"inOutCubic", Ease::InOutCubic, 0.5, 0.0625},
    {"inQuart", Ease::InQuart, 0.0625, 0.00390625},
    {"outQuart", Ease::OutQuart, 0.9375, 0.6835938},
    {"inOutQuart", Ease::InOutQuart, 0.5, 0.03125},
    {"inQuint", Ease::InQuint, 0.03125, 0.0009765625},
    {"outQuint", Ease::OutQuint, 0.96875, 0.7626953},
    {"inOutQuint", Ease::InOutQuint, 0.5, 0.015625},
    {"inExpo", Ease::InExpo, 1.0 / 32, 0.005524272},       // 2^(10*0.5 - 10)
    {"outExpo", Ease::OutExpo, 1 - 1.0 / 32, 0.8232233},   // 1 - 2^(-5)
    {"inOutExpo", Ease::InOutExpo, 0.5, 0.015625},         // (2 - 2^0) / 2
    {"inCirc", Ease::InCirc, 1 - kRoot3Half, 0.03175416},  // 1 - sqrt(1 - 1/4)
    {"outCirc", Ease::OutCirc, kRoot3Half, 0.6614378},     // sqrt(1 - 1/4)
    {"inOutCirc", Ease::InOutCirc, 0.5, 0.0669873},
    // (c1 + 1) t^3 - c1 t^2 at 1/2: (c1 + 1) / 8 - c1 / 4
    {"inBack", Ease::InBack, (kC1 + 1) / 8 - kC1 / 4, -0.06413656},
    {"outBack", Ease::OutBack, 1 - (kC1 + 1) / 8 + kC1 / 4, 0.8174097},
    {"inOutBack", Ease::InOutBack, 0.5, -0.09968184},
    // -2^(-5) sin((5 - 10.75) 2pi/3) = -sin(pi/6) / 32
    {"inElastic", Ease::InElastic, -0.5 / 32, -0.005524272},
    {"outElastic", Ease::OutElastic, 1 + 0.5 / 32, 0.9116117},
    {"inOutElastic", Ease::InOutElastic, 0.5, 0.01196944},
    // outBounce(1/2) is on the second arc: n1 (1/2 - 1.5/2.75)^2 + 0.75 = 1/64 + 3/4
    {"inBounce", Ease::InBounce, 1 - (1.0 / 64 + 0.75), 0.02734375},
    {"outBounce", Ease::OutBounce, kBounce*(0.5 - 1.5 / 2.75) * (0.5 - 1.5 / 2.75) + 0.75,
     0.4726562},
    {"inOutBounce", Ease::InOutBounce, 0.5, 0.1171875},
};

TEST(Ease, EveryCurveMatchesTheStandardFormulas) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The ends are held ten times tighter than the middle, since a curve that is off at 0 or 1
        // makes a jump where a tween starts or stops.
        EXPECT_NEAR(hs::easeAt(c.ease, 0), 0, 1e-6);
        // Back and elastic rows lie below 0 here (inBack is about -0.064), so easeAt must not
        // clamp its result to 0..1.
        EXPECT_NEAR(hs::easeAt(c.ease, 0.25f), c.quarter, 1e-5);
        EXPECT_NEAR(hs::easeAt(c.ease, 0.5f), c.half, 1e-5);
        EXPECT_NEAR(hs::easeAt(c.ease, 1), 1, 1e-6);
    }
}

TEST(Ease, NamesReadBackToTheirCurve) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hs::easeFromName(c.name), c.ease);
        EXPECT_EQ(hs::easeName(c.ease), c.name);
    }
    // Lookup ignores upper and lower case, though easeName gives back one fixed spelling.
    EXPECT_EQ(hs::easeFromName("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(hs::easeFromName("INOUTSINE"), Ease::InOutSine);
    // The whole name must match: a missing direction, an extra letter or an inner space yields
    // nullopt, not some default curve.
    for (const char* bad : {"", "quad", "outQuadx", "out Quad", "bounce"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(hs::easeFromName(bad), std::nullopt);
    }
}

// --- timing, loops, completion ---------------------------------------------------------

TEST_F(TweenTest, NoEaseGivenMeansEaseOutQuadratic) {
    // The chain sets no ease, so the default applies. Linear would be at 5 and InQuad at 2.5 after
    // half the time, so 7.5 tells them apart.
    tw.move(obj, {10, 0, 0}, 1);
    seconds(0.5f);
    EXPECT_NEAR(obj.position().x, 7.5f, kNear);  // 10 * (1 - (1 - 0.5)^2)
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    tw.move(obj, {10, 0, 0}, 1).ease(Ease::Linear).delay(0.5f);
    seconds(0.25f);
    EXPECT_EQ(obj.position().x, 0);  // still waiting
    obj.setPosition({4, 0, 0});      // moved by the game during the delay
    // The first 0.25 s uses up the delay and the other 0.5 s is half the tween: 4 + (10 - 4) * 0.5
    // = 7. A start value taken at creation would give 5.
    seconds(0.25f + 0.5f);
    EXPECT_NEAR(obj.position().x, 7, kNear);  // halfway from 4, not from 0
}

// The target has no exact binary form and OutBack overshoots, so start + (end - start) * f could
// miss it in the last bit. The exact comparison holds only if the end value itself is written, and
// reading it inside the callback shows that this happens before the call.
TEST_F(TweenTest, CompletesOnceWithTheExactEndValueAlreadySet) {
    int done = 0;
    Vec3 seen;
    tw.move(obj, {1.1f, 2.3f, 0.7f}, 1).ease(Ease::OutBack).loops(3).onComplete([&] {
        ++done;
        seen = obj.position();
    });
    // Three loops of 1 s take 180 frames; this stops at 174, after two inner loop ends that must
    // not count as completion.
    seconds(2.9f);
    EXPECT_EQ(done, 0);
    seconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seen, (Vec3{1.1f, 2.3f, 0.7f}));
    seconds(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenTest, OneLongFrameEndsAllLoopsAndCompletesOnce) {
    int done = 0;
    tw.scaleTo(obj, {2, 2, 2}, 0.5f).loops(4).onComplete([&] { ++done; });
    // One step of 10 s passes all four loops (2 s in total). Completion must still be reported
    // once, not once per loop passed.
    tw.advance(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(obj.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstAdvance) {
    int done = 0;
    tw.move(obj, {3, 0, 0}, 0).onComplete([&] { ++done; });
    tw.call(obj, 0, [&] { ++done; });
    // No time passes, and progress taken as time over duration would be 0 / 0, so a zero duration
    // has to count as finished. Both callbacks share the counter: 2 means one call from each.
    tw.advance(0);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(obj.position().x, 3);
}

TEST_F(TweenTest, EndlessLoopRestartsFromTheStartValueAndNeverCompletes) {
    obj.setPosition({2, 0, 0});
    bool done = false;
    tw.move(obj, {12, 0, 0}, 1).ease(Ease::Linear).loops(-1).onComplete([&] { done = true; });
    // Half of the second pass: 2 + (12 - 2) * 0.5 = 7. A loop that added to its last end value
    // would be at 17. The next check falls at 2.25 s, a quarter into the third pass: 2 + 2.5 =
    // 4.5.
    seconds(1.5f);
    EXPECT_NEAR(obj.position().x, 7, kNear);  // second pass, from 2 again
    seconds(0.75f);
    EXPECT_NEAR(obj.position().x, 4.5f, kNear);
    seconds(20);
    EXPECT_FALSE(done);
    EXPECT_TRUE(tw.isTweening(obj.id()));
}

TEST_F(TweenTest, CallRunsItsFunctionAfterItsTime) {
    int calls = 0;
    tw.call(obj, 0.5f, [&] { ++calls; });
    // 27 of the 30 frames that make 0.5 s; the last three follow below.
    seconds(0.45f);
    EXPECT_EQ(calls, 0);
    seconds(0.05f);
    EXPECT_EQ(calls, 1);
}

// --- per object: pause, play, restart, kill ------------------------------------------------

struct ObjectAction {
    const char* name;
    std::function<void(hs::TweenSystem&, hs::ObjectId)> act;
    float xNow;     // right after the action, taken at 0.75 s (x = 5)
    float xLater;   // 0.5 s later
    int doneAtEnd;  // completions after 3 more seconds
    // True after a pause: a paused tween still belongs to the object, while a killed or finished
    // one does not.
    bool tweeningAtEnd;
};

TEST_F(TweenTest, PauseKillAndRestartEachDoWhatTheySay) {
    const ObjectAction actions[] = {
        {"pause", [](hs::TweenSystem& t, hs::ObjectId id) { t.pauseAll(id); }, 5, 5, 0, true},
        {"kill", [](hs::TweenSystem& t, hs::ObjectId id) { t.killAll(id); }, 5, 5, 0, false},
        // Back at the start; the 0.25 s delay runs again before it moves.
        {"restart", [](hs::TweenSystem& t, hs::ObjectId id) { t.restartAll(id); }, 0, 2.5f, 1,
         false},
    };
    // After the 0.25 s delay, 0.5 s at 10 units per second gives x = 5. For restart, the next 0.5
    // s is again 0.25 s of delay and 0.25 s of motion, hence 2.5. Each row gets its own object, so
    // that one action cannot touch the tween of another.
    for (const ObjectAction& a : actions) {
        SCOPED_TRACE(a.name);
        hs::GameObject& o = world.create(a.name);
        int done = 0;
        tw.move(o, {10, 0, 0}, 1).ease(Ease::Linear).delay(0.25f).onComplete([&] { ++done; });
        seconds(0.75f);
        // An ASSERT, because the expected numbers of the row mean nothing unless the action starts
        // from x = 5.
        ASSERT_NEAR(o.position().x, 5, kNear);
        a.act(tw, o.id());
        EXPECT_NEAR(o.position().x, a.xNow, kNear);
        seconds(0.5f);
        EXPECT_NEAR(o.position().x, a.xLater, kNear);
        seconds(3);
        EXPECT_EQ(done, a.doneAtEnd);
        EXPECT_EQ(tw.isTweening(o.id()), a.tweeningAtEnd);
        // Needed for the pause row, whose tween is still held and whose callback refers to the
        // done of this pass.
        tw.killAll(o.id());
    }
}

TEST_F(TweenTest, PlayResumesWherePauseStopped) {
    int done = 0;
    tw.move(obj, {10, 0, 0}, 1).ease(Ease::Linear).onComplete([&] { ++done; });
    seconds(0.5f);
    tw.pauseAll(obj.id());
    // Paused time does not count: 0.5 s before and 0.25 s after make 0.75 of the way, x = 7.5.
    seconds(2);
    tw.playAll(obj.id());
    seconds(0.25f);
    EXPECT_NEAR(obj.position().x, 7.5f, kNear);
    seconds(0.25f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, SeveralTweensOnOneObjectRunAndRestartIndependently) {
    float alpha = -1;
    tw.move(obj, {4, 0, 0}, 1).ease(Ease::Linear);
    tw.scaleTo(obj, {3, 3, 1}, 2).ease(Ease::Linear);
    tw.floatTo(obj, 1, 0, 0.5f, [&](float a) { alpha = a; }).ease(Ease::Linear).delay(0.5f);
    // Each tween keeps its own clock. At 0.75 s the move is at 4 * 0.75 = 3, the scale at 1 + 2 *
    // 0.375 = 1.75, and the float, 0.25 s past its delay, halfway from 1 to 0.
    seconds(0.75f);
    expectNear(obj.position(), {3, 0, 0});
    expectNear(obj.localScale(), {1.75f, 1.75f, 1});
    EXPECT_NEAR(alpha, 0.5f, kNear);
    seconds(0.25f);
    EXPECT_EQ(obj.position(), (Vec3{4, 0, 0}));
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(tw.count(), 1u);  // only the scale is left

    // Restart reaches only the unfinished scale tween: it goes back to 1.
    tw.restartAll(obj.id());
    EXPECT_EQ(obj.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(obj.position(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, RestartPutsBackTheValueTheOldestTweenStartedFrom) {
    float width = 0;
    tw.move(obj, {10, 0, 0}, 2).ease(Ease::Linear);
    tw.floatTo(obj, 2, 8, 2, [&](float w) { width = w; }).ease(Ease::Linear);
    seconds(0.5f);
    tw.move(obj, {0, 10, 0}, 2).ease(Ease::Linear);  // starts where the first has got to
    seconds(0.5f);
    // Two tweens drive the position: the older began at x = 0, the newer at about x = 2.5. If each
    // simply put back its own start in order of creation, x would end at 2.5, so the oldest start
    // has to win. The float has no property to reset; its setter is called with 2 instead.
    tw.restartAll(obj.id());
    EXPECT_EQ(obj.position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(width, 2);
}

// --- kinds of tween ------------------------------------------------------------------------------

TEST_F(TweenTest, JumpHopsToPowerAndLandsExactlyOnTheEnd) {
    // Two hops of height 2 from (0,0) to (4,2): the line rises 2 over the path.
    tw.jump(obj, {4, 2, 0}, 2, 2, 1).ease(Ease::Linear);
    // Each hop takes 0.5 s, so this is the middle of the first: the line is at (1, 0.5) and the
    // hop adds its full height of 2.
    seconds(0.25f);
    expectNear(obj.position(), {1, 0.5f + 2, 0});  // top of the first hop
    seconds(0.25f);
    expectNear(obj.position(), {2, 1, 0});  // between the hops, on the line
    seconds(0.1f);
    expectNear(obj.position(), {2.4f, 1.2f + 2 * 0.64f, 0});  // u = 0.2 into hop 2: 4 u (1 - u)
    // The hop height must be exactly 0 at the end, as the landing is compared without tolerance.
    seconds(0.4f);
    EXPECT_EQ(obj.position(), (Vec3{4, 2, 0}));
}

TEST_F(TweenTest, LocalMovesAndJumpsWorkInTheParentsSpace) {
    hs::GameObject& parent = world.create("Parent");
    parent.setPosition({10, 0, 0});
    hs::GameObject& a = world.create("A", &parent);
    hs::GameObject& b = world.create("B", &parent);
    tw.moveLocal(a, {1, 2, 0}, 0.5f);
    tw.jumpLocal(b, {-1, 0, 0}, 1, 1, 0.5f).ease(Ease::Linear);
    // Halfway through a single hop of height 1 whose line stays at y = 0, so y is the height
    // itself.
    seconds(0.25f);
    EXPECT_NEAR(b.localPosition().y, 1, kNear);
    seconds(0.25f);
    EXPECT_EQ(a.localPosition(), (Vec3{1, 2, 0}));
    // The parent's offset comes on top: 10 + 1 = 11.
    expectNear(a.position(), {11, 2, 0});
    EXPECT_EQ(b.localPosition(), (Vec3{-1, 0, 0}));
}

struct TurnCase {
    Vec3 from, to;
    Vec3 half;  // world angles halfway (linear)
};

// The difference on each axis is brought to the short way round before the turn starts: 10 - 350 =
// -340 becomes +20, and 30 - 720 = -690 becomes +30. Angles on the way may therefore pass 360 or
// fall below 0, yet at the end the rotation reads exactly as the target was given.
TEST_F(TweenTest, RotateToTurnsEachAxisTheShortestWay) {
    const TurnCase cases[] = {
        {{0, 0, 350}, {0, 0, 10}, {0, 0, 360}},  // +20 through 0, not -340
        {{0, 0, 10}, {0, 0, 350}, {0, 0, 0}},    // -20
        {{0, 0, 0}, {0, 0, 270}, {0, 0, -45}},   // -90
        {{0, 0, 720}, {0, 0, 30}, {0, 0, 735}},  // whole turns do not count
        {{350, 20, 0}, {10, -20, 0}, {360, 0, 0}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TurnCase& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        hs::GameObject& o = world.create("Turner");
        o.setRotation(c.from);
        tw.rotateTo(o, c.to, 1).ease(Ease::Linear);
        seconds(0.5f);
        // Looser than kNear, because neighbouring floats near 735 are already about 6e-5 apart.
        expectNear(o.rotation(), c.half, 1e-3f);
        seconds(0.5f);
        EXPECT_EQ(o.rotation(), c.to);
    }
}

TEST_F(TweenTest, RotateByAddsTurnsAboutTheObjectsOwnAxes) {
    obj.setLocalRotation({0, 0, 30});
    tw.rotateBy(obj, {0, 0, 720}, 1).ease(Ease::Linear);  // two whole spins are kept
    seconds(0.5f);
    EXPECT_NEAR(obj.localRotation().z, 390, 1e-3f);
    seconds(0.5f);
    EXPECT_EQ(obj.localRotation(), (Vec3{0, 0, 750}));

    // A flip about the object's own y axis after a quarter turn about z:
    // R = Rz(90) * Ry(180) sends x to -y and y to -x (adding Euler angles
    // would send x to +y instead).
    hs::GameObject& flip = world.create("Flip");
    flip.setLocalRotation({0, 0, 90});
    tw.rotateBy(flip, {0, 180, 0}, 0.5f);
    seconds(0.5f);
    // Points are compared rather than angles, since different Euler triples can describe the same
    // turn. x becomes -x under Ry(180), and Rz(90) takes that to -y.
    expectNear(flip.toWorld({1, 0, 0}), {0, -1, 0});
    expectNear(flip.toWorld({0, 1, 0}), {-1, 0, 0});
}

// --- callbacks and lifetimes
// --------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedObjectsTweensStopWithoutCallingBack) {
    bool called = false;
    tw.move(obj, {10, 0, 0}, 1).onComplete([&] { called = true; });
    tw.call(obj, 1, [&] { called = true; });
    seconds(0.5f);
    world.destroy(obj);
    // Runs on to 1.5 s, past the 1 s at which both tweens would have ended.
    seconds(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenTest, RemovedOwnersCallbackIsDroppedButTheTweenRuns) {
    hs::GameObject& holder = world.create("Holder");
    Owner& swept = holder.add<Owner>();   // removed and swept at the end of a frame
    Owner& marked = holder.add<Owner>();  // removed in the frame the tween ends
    hs::GameObject& other = world.create("Other");
    int calls = 0;
    // An owner passed to onComplete ties the callback to that component: once it is removed the
    // callback is dropped, but the motion still finishes.
    tw.move(obj, {5, 0, 0}, 1).onComplete(swept, [&] { ++calls; });
    tw.move(other, {5, 0, 0}, 1).onComplete(marked, [&] { ++calls; });
    seconds(0.5f);
    holder.remove(swept);
    seconds(0.45f);
    holder.remove(marked);
    // Steps the tweens directly, so no end of frame comes between the removal and the end of the
    // tween. The removed owner has to be recognised before it is swept.
    tw.advance(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(obj.position().x, 5);
    EXPECT_EQ(other.position().x, 5);
}

struct CallbackAction {
    const char* name;
    std::function<void(hs::World&, hs::GameObject&)> act;
};

// The callback changes the set of tweens while the system is still stepping through it, so a tween
// ended there must not get its turn later in the same step.
TEST_F(TweenTest, ACallbackThatEndsAnotherObjectStopsItsTweenAtOnce) {
    const CallbackAction actions[] = {
        {"destroy", [](hs::World& w, hs::GameObject& o) { w.destroy(o); }},
        {"kill", [](hs::World& w, hs::GameObject& o) { w.tweens().killAll(o.id()); }},
    };
    for (const CallbackAction& a : actions) {
        SCOPED_TRACE(a.name);
        hs::GameObject& victim = world.create("Victim");
        // Taken now because the victim reference cannot be used once the object is destroyed;
        // looking up the id tells the two cases apart.
        const hs::ObjectId victimId = victim.id();
        bool victimDone = false;
        // Made first, so it runs first in the frame in which both end.
        tw.call(obj, 1, [&] { a.act(world, victim); });
        tw.move(victim, {5, 0, 0}, 1).ease(Ease::Linear).onComplete([&] { victimDone = true; });
        // Both tweens are due in the last frame. After a kill the victim keeps its place from the
        // frame before, 59/60 of the way, about x = 4.92.
        seconds(1);
        EXPECT_FALSE(victimDone);
        if (hs::GameObject* v = world.get(victimId)) EXPECT_LT(v->position().x, 5);  // killed
        EXPECT_EQ(tw.count(), 0u);
    }
}

TEST_F(TweenTest, ACallbackMayStartTheNextTweenOnTheSameObject) {
    hs::TweenRef second;
    int done = 0;
    tw.move(obj, {10, 0, 0}, 0.5f).onComplete([&] {
        second = tw.move(obj, {10, 5, 0}, 0.5f).ease(Ease::Linear).onComplete([&] { ++done; });
    });
    seconds(0.5f);
    // The new tween waits for the next advance: the first end value stands.
    EXPECT_EQ(obj.position(), (Vec3{10, 0, 0}));
    // A tween added in the middle of an advance must be kept, although the one whose callback made
    // it is just being taken out.
    EXPECT_TRUE(second.active());
    seconds(0.25f);
    expectNear(obj.position(), {10, 2.5f, 0});
    seconds(0.25f);
    EXPECT_EQ(obj.position(), (Vec3{10, 5, 0}));
    EXPECT_EQ(done, 1);
    // The handle of an ended tween is inert.
    EXPECT_FALSE(second.active());
    // Each call still returns a handle, so a chain on an ended tween has to pass through without
    // effect.
    second.ease(Ease::InBack).delay(1).kill();
}

TEST_F(TweenTest, AHandleKillsItsOwnTweenOnly) {
    hs::TweenRef moving = tw.move(obj, {10, 0, 0}, 1).ease(Ease::Linear);
    tw.scaleTo(obj, {2, 2, 2}, 1).ease(Ease::Linear);
    seconds(0.5f);
    // Killing leaves the object where it is, at x = 5, neither reset nor sent to the end. killAll
    // would have stopped the scale as well.
    moving.kill();
    seconds(0.5f);
    EXPECT_NEAR(obj.position().x, 5, kNear);
    EXPECT_EQ(obj.localScale(), (Vec3{2, 2, 2}));
}

}  // namespace
