// SPDX-License-Identifier: MIT
// The treatment level on its real scene: the contact rules of the four tools,
// the drags of tools and pieces, and the road of its steps as its table
// plays them.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/fx/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/TouchArea.h"
#include "platform/physics/Box2DPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "shell/DragBase.h"
#include "shell/Session.h"
#include "treatment/PieceDrag.h"
#include "treatment/TargetHint.h"
#include "treatment/ToolDrag.h"
#include "treatment/TreatmentContact.h"
#include "treatment/TreatmentLevel.h"
#include "treatment/TreatmentSteps.h"

using namespace hs;
using treatment::PieceDrag;
using treatment::ToolDrag;
using treatment::TreatmentContact;
using treatment::TreatmentLevel;

namespace {

// Each test builds a game world, loads the treatment scene and steps it frame by frame at a fixed
// 1/60 second, so timings come out the same on every run. The tests act either by calling the
// contact, drag and level methods directly or by letting the physics make the contact. They then
// read the outcome from sprites, components, the current row and the lines of the world's trace.
// Contacts remove targets, removals or placed pieces end a row, and the end of a row prepares the
// next, so later tests play through earlier rows to reach theirs.
constexpr float kDt = 1.0f / 60;

// Holds one world at a time and gives short ways to drive it and to look into it. The accessors
// look objects up by name on each call, so they keep working after a test swaps the world for a
// new one.
class TreatmentTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    /// A new visit; with `rows`, the level plays them instead of its own table.
    void fresh(const std::vector<shell::Row>* rows = nullptr) {
        // Assigning here destroys the previous world, so a GameObject or component reference taken
        // before a call to fresh() must not be used after it.
        world = test::makeGameWorld(true);
        // A fatal assertion in a helper leaves only that helper. When a test body calls fresh()
        // itself, the test goes on after a failed load.
        ASSERT_EQ(world->loadSceneNow("Scene2"), std::nullopt);
        // The rows go in after the load, because the level exists only then, and before the first
        // frame, so that no frame runs with the level's own table.
        if (rows) level().runner().use(*rows);
        world->runFrame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kDt);
    }
    // Rounds to the nearest whole frame instead of cutting off: 0.6 s gives int(36 + 0.5) = 36
    // frames, even if the float product falls just short of 36.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    // Counts lines equal to the whole text, not lines that contain it, so "value of counter : 1"
    // does not match a longer line.
    int count(const std::string& line) const {
        const auto& l = world->trace().lines();
        return int(std::count(l.begin(), l.end(), line));
    }
    std::vector<std::string> linesStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // plain test for the prefix.
        for (const auto& l : world->trace().lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    GameObject& obj(const std::string& name) const {
        GameObject* o = world->findAny(name);
        // The function returns a reference, so a fatal assertion cannot be used here. An unknown
        // name records a failure and yields the world's limbo object, which keeps the reference
        // valid.
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : world->limbo();
    }
    TreatmentLevel& level() const { return *obj("Scene2").get<TreatmentLevel>(); }
    TreatmentContact& rule(const std::string& holder) const {
        return *obj(holder).get<TreatmentContact>();
    }
    float alpha(const std::string& name) const { return obj(name).get<Sprite>()->color.a; }
    int order(const std::string& name) const { return obj(name).get<Sprite>()->order; }
    bool buttonOn(const std::string& name) const { return obj(name).get<Button>()->enabled(); }
    bool animatorOn(const std::string& name) const { return obj(name).get<Animator>()->enabled(); }
    // Needs a current row, since the pointer is not checked. The answer changes as soon as a move
    // completes, so a test that compares before and after copies the text first.
    const shell::Row& row() const { return *level().runner().current(); }
    static PointerEvent at(Vec3 p) { return {0, 0, p.x, p.y}; }
    // Compares x and y only; a difference in z goes unnoticed.
    static void expectNear(Vec3 a, Vec3 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    }
    /// Removes a target at once by the tool's rule (its alpha just below 0).
    void removeBy(const std::string& holder, const std::string& target, bool everyStep = false) {
        // A fading rule removes a target whose alpha is already below zero, so starting at -0.01
        // takes one notification instead of sixteen. The blade needs no such start, as it cuts at
        // the first contact.
        obj(target).get<Sprite>()->color.a = -0.01f;
        if (everyStep)
            rule(holder).onContactStay(obj(target));
        else
            rule(holder).onContactBegin(obj(target));
    }

    std::unique_ptr<World> world;
};

// --- contact rules -------------------------------------------------------------------

struct Rule {
    const char* holder;
    bool everyStep;  // contact continues (the injection), else contact begins
    const char* target;
    const char* tool;  // whose drag goes at the third removal
};
const Rule kFadingRules[] = {
    {"TusorChild", false, "Mole1", "Tuser"},
    {"InjectionChild", true, "Pimple1", "Injection"},
    {"Ice", false, "RedRoot1", "Ice"},
};

// Sends exactly one notification, with no physics involved, so a test can count fades one by one.
void notify(TreatmentContact& c, bool everyStep, GameObject& other) {
    if (everyStep)
        c.onContactStay(other);
    else
        c.onContactBegin(other);
}

TEST_F(TreatmentTest, FadingRulesTakeSixteenNotificationsFromFullAlpha) {
    for (const Rule& r : kFadingRules) {
        SCOPED_TRACE(r.holder);
        GameObject& target = obj(r.target);
        // The other notification leaves the target alone.
        notify(rule(r.holder), !r.everyStep, target);
        EXPECT_FLOAT_EQ(alpha(r.target), 1);
        // From 1, fourteen fades leave 0.02 and the fifteenth leaves -0.05. The rule looks at the
        // alpha before it fades, so the target is still there and only the sixteenth notification
        // finds it below zero.
        for (int i = 1; i <= 15; ++i) notify(rule(r.holder), r.everyStep, target);
        EXPECT_NEAR(alpha(r.target), -0.05f, 1e-4f) << "15 fades of 0.07";
        EXPECT_TRUE(target.get<TriggerArea>()->enabled());
        EXPECT_FALSE(target.child(0)->get<Sprite>()->image.empty());
        // The same level serves all three rules, so the trace and the removal count are compared
        // with their values just before the last notification, not with fixed numbers.
        const int elses = count("elses");
        const int removed = level().targetsRemoved();
        notify(rule(r.holder), r.everyStep, target);
        EXPECT_EQ(count("elses"), elses + 1) << "the 16th removes it";
        EXPECT_FALSE(target.get<TriggerArea>()->enabled());
        EXPECT_TRUE(target.child(0)->get<Sprite>()->image.empty()) << "the mark is cleared";
        EXPECT_NEAR(alpha(r.target), -0.05f, 1e-4f) << "a removal does not fade";
        EXPECT_EQ(level().targetsRemoved(), removed + 1);
    }
}

TEST_F(TreatmentTest, AFadeLowersSmallAlphasTooAndRemovesBelowZeroOnly) {
    // alpha before -> after one notification of the tweezers; removed?
    struct Case {
        float before, after;
        // Zero itself is not below zero: 0.0 fades to -0.07 and stays, while -0.01 is removed with
        // its alpha untouched. The start at 1.5 shows that a fade subtracts 0.07 without first
        // clamping to 1.
        bool removed;
    } cases[] = {{0.0f, -0.07f, false},
                 {0.02f, -0.05f, false},
                 {-0.01f, -0.01f, true},
                 {1.5f, 1.43f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        GameObject& mole = obj("Mole2");
        mole.get<Sprite>()->color.a = c.before;
        // All cases share Mole2, and a removal switches its trigger off. Switching it on again
        // gives the case after the removal the same start as the others.
        mole.get<TriggerArea>()->setEnabled(true);
        const int removed = level().targetsRemoved();
        rule("TusorChild").onContactBegin(mole);
        EXPECT_NEAR(alpha("Mole2"), c.after, 1e-5f);
        EXPECT_EQ(level().targetsRemoved(), removed + (c.removed ? 1 : 0));
    }
}

TEST_F(TreatmentTest, EachToolIgnoresOtherTagsAndOtherNotifications) {
    const char* holders[] = {"TusorChild", "InjectionChild", "BladeChild", "Ice"};
    const char* own[] = {"Mole1", "Pimple1", "Root1", "RedRoot1"};
    const char* targets[] = {"Mole1", "Pimple1", "Root1", "RedRoot1", "Hand"};
    for (int h = 0; h < 4; ++h)
        for (const char* t : targets) {
            if (std::string(t) == own[h]) continue;
            SCOPED_TRACE(std::string(holders[h]) + " on " + t);
            // Both kinds are sent, so a foreign tag has to be refused whichever one the rule
            // listens to.
            for (bool step : {false, true}) notify(rule(holders[h]), step, obj(t));
            EXPECT_FLOAT_EQ(obj(t).get<Sprite>()->color.a, 1);
        }
    // The right tag through the wrong notification.
    for (int h = 0; h < 4; ++h) notify(rule(holders[h]), h == 1 ? false : true, obj(own[h]));
    for (const char* t : own) EXPECT_FLOAT_EQ(alpha(t), 1) << t;
    // Holds only while the trigger is enabled. The blade removes without fading, so Root1's full
    // alpha could not reveal a cut, but a disabled trigger would.
    EXPECT_FALSE(obj("Root1").get<TriggerArea>()->enabled() == false);
    EXPECT_EQ(level().targetsRemoved(), 0);
    EXPECT_EQ(count("elses"), 0);
}

TEST_F(TreatmentTest, TheBladeCutsAtTheFirstContactAndTheRootFalls) {
    GameObject& root = obj("Root2");
    const Vec3 before = root.position();
    // One notification at full alpha is enough here, unlike the sixteen of the fading rules.
    rule("BladeChild").onContactBegin(root);
    EXPECT_EQ(level().targetsRemoved(), 1);
    EXPECT_FLOAT_EQ(alpha("Root2"), 1) << "no fading";
    EXPECT_TRUE(root.child(0)->get<Sprite>()->image.empty());
    EXPECT_FALSE(root.get<TriggerArea>()->enabled());
    // The cut gives the root's body weight; the thirty frames below then let the physics pull it
    // down by more than half a unit.
    EXPECT_FLOAT_EQ(root.get<RigidBody>()->gravityScale, 1);
    EXPECT_EQ(count("elses"), 0);
    frames(30);
    EXPECT_LT(root.position().y, before.y - 0.5f);
}

TEST_F(TreatmentTest, TheIceWritesItsLinesInOrder) {
    GameObject& red = obj("RedRoot2");
    // The value is below zero, so the next contact removes the target, and it also appears in the
    // expected line as -0.050. That figure shows that the removal logs the alpha without fading
    // it.
    red.get<Sprite>()->color.a = -0.05f;
    removeBy("Ice", "RedRoot1");  // the count was 1 before
    // Marks the end of the trace so far, so the comparison covers just the lines of the second
    // removal, with their order and without extras.
    const std::size_t from = world->trace().lines().size();
    rule("Ice").onContactBegin(red);
    const std::vector<std::string> got(world->trace().lines().begin() + long(from),
                                       world->trace().lines().end());
    const std::vector<std::string> want = {
        "othergame:RedRoot2 (GameObject)RGBA(1.000, 1.000, 1.000, -0.050)", "elses",
        "value of count2"};
    EXPECT_EQ(got, want);
}

TEST_F(TreatmentTest, HoldingStillFadesTheInjectionsPimpleEveryStepAndTheMoleOnce) {
    // Real physics: the tip rests on the target for half a second.
    struct Case {
        const char* tool;
        const char* target;
        // The tweezers fade once on contact, 1 - 0.07 = 0.93, which lies between 0.92 and 0.94.
        // The injection fades again and again through the thirty frames and must have gone below
        // zero.
        float maxAlpha, minAlpha;
    } cases[] = {{"Tuser", "Mole1", 0.94f, 0.92f}, {"Injection", "Pimple3", -0.01f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        GameObject& tool = obj(c.tool);
        // The contact rule sits on the tool's first child, the tip. Subtracting the tip's offset
        // from the target's position places the tool so that the tip, not the tool's own origin,
        // lies on the target.
        const Vec3 tip = tool.child(0)->position() - tool.position();
        tool.setPosition(obj(c.target).position() - tip);
        seconds(0.5f);
        EXPECT_LE(alpha(c.target), c.maxAlpha);
        EXPECT_GE(alpha(c.target), c.minAlpha);
        // Takes the tool off the target and gives the physics a few frames to notice, so it does
        // not disturb the next case.
        tool.setPosition({6.53f, 0, 0});
        frames(3);
    }
}

TEST_F(TreatmentTest, TheThirdRemovalEndsTheToolMidDrag) {
    ASSERT_TRUE(test::openRow(*world));
    GameObject& tweezers = obj("Tuser");
    ASSERT_NE(tweezers.get<ToolDrag>(), nullptr);
    // The press has no matching release anywhere in this test: the tool has to end while it is
    // still held.
    tweezers.get<ToolDrag>()->onPointerDown(at(tweezers.position()));
    removeBy("TusorChild", "Mole1");
    removeBy("TusorChild", "Mole2");
    EXPECT_EQ(count("before:3"), 0);
    EXPECT_EQ(row().what, "tweezers");
    removeBy("TusorChild", "Mole3");
    EXPECT_EQ(count("before:3"), 1);
    EXPECT_EQ(count("After:0"), 1);
    EXPECT_EQ(count("value of counter : 1"), 1);
    // The removal count starts again from zero for the next tool, while the counter in the trace
    // goes up by one for each tool finished.
    EXPECT_EQ(level().targetsRemoved(), 0);
    EXPECT_EQ(row().what, "injection") << "the next row starts at once";
    EXPECT_EQ(tweezers.get<ToolDrag>(), nullptr) << "its drag goes";
    frames(1);
    // The lookup by type already finds nothing right after the removal. One frame later the
    // component must also be gone from the object's own list, where it is known by its registered
    // name.
    EXPECT_EQ(tweezers.components().end(),
              std::find_if(tweezers.components().begin(), tweezers.components().end(),
                           [](const auto& c) { return c->type().name() == "drag2"; }));
    // 60 is the order of a held tool, and a release would have set 10, so the value tells that the
    // release path did not run.
    EXPECT_EQ(order("Tuser"), 60) << "no release: it is not put back";
    EXPECT_TRUE(buttonOn("InjectionBtn")) << "lit while the tweezers fly off";
    // Long enough for the flight to the away point to finish.
    seconds(0.6f);
    expectNear(tweezers.position(), treatment::kAway, "sent off from where it was");
}

// --- dragging --------------------------------------------------------------------------

TEST_F(TreatmentTest, APieceIsPlacedOnlyStrictlyInsideItsSquare) {
    struct Case {
        float dx, dy;
        // Each axis is judged by itself and both must be less than 0.4 off. {0.39, -0.41} fails on
        // y alone, and exactly 0.4 is already outside.
        bool placed;
    } cases[] = {{0, 0, true},      {0.39f, 0.39f, true},   {-0.39f, -0.39f, true},
                 {0.4f, 0, false},  {-0.4f, 0, false},      {0, 0.4f, false},
                 {0, -0.4f, false}, {0.39f, -0.41f, false}, {0.41f, 0.1f, false}};
    const Vec3 place{1.2f, -0.7f, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // The point gets a depth of 5 while the place has 0, so the test also shows that z plays
        // no part.
        EXPECT_EQ(PieceDrag::within({place.x + c.dx, place.y + c.dy, 5}, place), c.placed);
    }
}

TEST_F(TreatmentTest, ANeedleIsPlacedDuringTheDragAndIgnoresTheRelease) {
    ASSERT_TRUE(test::playTo(*world, "needle 1"));
    GameObject& needle = obj("needle1");
    ASSERT_NE(needle.get<PieceDrag>(), nullptr);
    PieceDrag& d = *needle.get<PieceDrag>();
    // Pressing at the needle's own position makes the grab offset zero, so from here the needle
    // goes exactly where the pointer goes.
    d.onPointerDown(at(needle.position()));
    EXPECT_FLOAT_EQ(alpha("needle1a"), 0.3f) << "the place shows faintly";
    EXPECT_EQ(order("needle1"), 200);
    const Vec3 place = obj("needle1a").position();
    d.onPointerDrag(at({place.x + 0.5f, place.y, 0}));
    EXPECT_FLOAT_EQ(alpha("needle1a"), 0.3f) << "0.5 away: not yet";
    // 0.3 and 0.2 are both under 0.4, so this drag event places the needle without any release,
    // and the row has moved on by the time the call returns.
    d.onPointerDrag(at({place.x + 0.3f, place.y - 0.2f, 0}));
    EXPECT_FLOAT_EQ(alpha("needle1a"), 1);
    expectNear(needle.position(), {20, 20, 0}, "out of view");
    EXPECT_EQ(order("needle1"), -1);
    EXPECT_EQ(row().what, "needle 2");
    frames(1);
    EXPECT_EQ(needle.get<PieceDrag>(), nullptr);
    // Gives needle 2 time to arrive and, over the same stretch, shows that nothing moves needle 1
    // back from where it was put.
    seconds(0.6f);
    expectNear(obj("needle2").position(), treatment::kBucketPoint, "needle 2 came in");
    expectNear(needle.position(), {20, 20, 0}, "no spring back");
    EXPECT_FLOAT_EQ(alpha("needle1a"), 1);
}

TEST_F(TreatmentTest, APiecesPlaceShowsPlainlyWhileItIsCarriedOnEveryHandIssue25) {
    // Issue 25: while a needle was carried its place was the needle's own
    // picture at a third of its alpha, which a child does not see on skin.
    // Its outline shows plainly on every hand: many of the place's pixels
    // stand out clearly from the skin under them; let go, it goes again.
    // Pixels of a and b at least `by` apart in a channel, within 1.3 units of `at`.
    const auto differing = [](const Renderer& a, const Renderer& b, Vec3 at, int by) {
        // Pixel rows run downwards while the world's y runs upwards, so the upper left corner
        // takes y + 1.3 and yields the smaller pixel numbers. The loops clamp the box to the
        // picture.
        const Vec2 lo = test::gamePixel({at.x - 1.3f, at.y + 1.3f, 0});
        const Vec2 hi = test::gamePixel({at.x + 1.3f, at.y - 1.3f, 0});
        int n = 0;
        for (int y = std::max(0, int(lo.y)); y < std::min(a.height(), int(hi.y)); ++y)
            for (int x = std::max(0, int(lo.x)); x < std::min(a.width(), int(hi.x)); ++x) {
                // Compares the three colour bytes separately and keeps the largest difference. The
                // top byte of the pixel is left out.
                const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
                int most = 0;
                for (int shift : {16, 8, 0})
                    most =
                        std::max(most, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
                n += most >= by;
            }
        return n;
    };
    for (int hand = 0; hand < 4; ++hand)
        for (const char* name : {"needle1", "needle2", "needle3", "Bandage"}) {
            SCOPED_TRACE(std::string(name) + " on hand " + std::to_string(hand));
            world = test::makeGameWorld(true);
            // The hand must be chosen between making the world and loading the scene, which is why
            // fresh() cannot be used here.
            shell::session(*world).hand = hand;
            ASSERT_EQ(world->loadSceneNow("Scene2"), std::nullopt);
            frames(1);
            GameObject& piece = obj(name);
            // The drag is added by hand, so every piece can be tested on every hand without
            // playing the level up to its row.
            PieceDrag& d = piece.add<PieceDrag>();
            frames(1);
            d.onPointerDown(at(piece.position()));
            GameObject& place = obj(std::string(name) + "a");
            // Both pictures are drawn with no frame run between them, so the place being active or
            // not is all that differs.
            Renderer carried, bare;
            carried.draw(*world);
            place.setActive(false);
            bare.draw(*world);
            place.setActive(true);
            const Vec3 spot = place.position();
            EXPECT_GT(differing(carried, bare, spot, 64), 400) << "plainly visible";
            // Released where it was pressed, so the piece itself is in the same spot in the later
            // picture.
            d.onPointerUp(at(piece.position()));
            Renderer after;
            after.draw(*world);
            // The limit of 8 is much stricter than the 64 used above: even a faint remainder of
            // the place would count. No frame runs after the release, so the place must vanish at
            // once.
            EXPECT_EQ(differing(after, bare, spot, 8), 0) << "gone once let go";
        }
}

TEST_F(TreatmentTest, APieceLetGoWithinAFingersWidthOfItsPlaceIsTakenIssue25) {
    // Issue 25: a needle let go about a unit off its place went back to its
    // rest; it was taken only while dragged strictly within 0.4. The drag
    // rule stays, and a release within 0.8 (a finger's width) takes it too.
    struct Case {
        float dx, dy;
        // The release measures straight distance, not each axis: {-0.55, 0.55} is about 0.78 away
        // and is taken, while {-0.6, -0.6} is about 0.85 away and is not, although both its
        // offsets are below 0.8.
        bool taken;
    } const cases[] = {{0.7f, 0, true},   {0, -0.79f, true},     {-0.55f, 0.55f, true},
                       {0.81f, 0, false}, {-0.6f, -0.6f, false}, {0, 1.0f, false}};
    for (const char* name : {"needle1", "Bandage"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(c.dx) + ", " +
                         std::to_string(c.dy));
            // A taken piece moves the level to another row, so each case needs its own visit.
            fresh();
            ASSERT_TRUE(
                test::playTo(*world, name == std::string("Bandage") ? "bandage" : "needle 1"));
            if (!row().opens.empty()) ASSERT_TRUE(test::openRow(*world));  // the bandage's button
            GameObject& piece = obj(name);
            PieceDrag* d = piece.get<PieceDrag>();
            ASSERT_NE(d, nullptr);
            // Copied, because the current row may be another one after the release.
            const std::string before(row().what);
            const Vec3 place = obj(std::string(name) + "a").position();
            // Held by the point it is carried from, dragged so that it lands beside its place.
            d->onPointerDown(at(piece.position()));
            d->onPointerDrag(at({place.x + c.dx, place.y + c.dy, 0}));
            expectNear(piece.position(), {place.x + c.dx, place.y + c.dy, 0}, "beside its place");
            EXPECT_EQ(row().what, before) << "not taken during the drag: outside 0.4";
            d->onPointerUp(at({place.x + c.dx, place.y + c.dy, 0}));
            // A change of row is the sign that the piece was taken. The place then shows fully,
            // otherwise it is hidden again; its outline is hidden either way.
            EXPECT_EQ(row().what != before, c.taken);
            EXPECT_FLOAT_EQ(alpha(std::string(name) + "a"), c.taken ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(alpha(std::string(name) + "aOutline"), 0.0f);
            if (c.taken)
                expectNear(piece.position(), {20, 20, 0}, "out of view");
            else
                expectNear(piece.position(), d->pos, "back to its rest");
        }
}

TEST_F(TreatmentTest, ReleaseLeavesToolsAtTenAndPiecesAtSixty) {
    struct Case {
        const char* name;
        bool piece;
        // The order set at the start, the one while held, and the one after release. Release does
        // not restore the first: Tuser goes 33, 60, 10. The backdrop is no named tool and keeps
        // its 7 throughout.
        int sceneOrder, held, after;
    } cases[] = {{"Tuser", false, 33, 60, 10},
                 {"Blade", false, 3, 60, 10},
                 {"needle2", true, 33, 200, 60},
                 {"Bandage", true, 3, 200, 60},
                 {"Backdrop", false, 7, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = obj(c.name);
        o.setPosition({2, 1, 0});
        o.get<Sprite>()->order = c.sceneOrder;
        // The two drags have different types, so both branches are cast to their common base to
        // give the conditional a single type.
        shell::DragBase* d = c.piece ? static_cast<shell::DragBase*>(&o.add<PieceDrag>())
                                     : static_cast<shell::DragBase*>(&o.add<ToolDrag>());
        frames(1);
        d->onPointerDown(at({2.1f, 1.1f, 0}));
        EXPECT_EQ(order(c.name), c.held);
        d->onPointerDrag(at({-2.9f, 2.1f, 0}));
        // The press was 0.1 right of and above the object at {2, 1}. The pointer at {-2.9, 2.1}
        // less that offset gives {-3, 2}; without it the object would jump to the pointer.
        expectNear(o.position(), {-3, 2, 0}, "keeps the grab point");
        d->onPointerUp(at({-2.9f, 2.1f, 0}));
        EXPECT_EQ(order(c.name), c.after);
        expectNear(o.position(), {2, 1, 0}, "back home");
    }
    // The trace covers all five drags of the loop, so four means one click for each whole drag,
    // and none for the backdrop.
    EXPECT_EQ(count("@sound Click"), 4) << "only the named tools and the pieces click";
}

TEST_F(TreatmentTest, TheIceTipsTheBucketWhileHeld) {
    GameObject& ice = obj("Ice");
    ToolDrag& d = ice.add<ToolDrag>();
    frames(1);
    d.onPointerDown(at(ice.position()));
    EXPECT_TRUE(animatorOn("IceBucket"));
    for (const char* a : {"Arrow41", "Arrow42", "Arrow43"}) EXPECT_FLOAT_EQ(alpha(a), 1) << a;
    // A few frames let the animator, switched on by the press, reach the open picture.
    frames(3);
    EXPECT_EQ(obj("IceBucket").get<Sprite>()->image.path, "sprites/level2/ice_bucket_open.png");
    d.onPointerUp(at(ice.position()));
    EXPECT_FALSE(animatorOn("IceBucket"));
    // Checked with no frame in between: the release itself must put the closed picture back, as
    // well as stop the animator and rewind it.
    EXPECT_EQ(obj("IceBucket").get<Sprite>()->image.path, "sprites/level2/ice_bucket.png");
    EXPECT_FLOAT_EQ(obj("IceBucket").get<Animator>()->time(), 0) << "reset";
    for (const char* a : {"Arrow41", "Arrow42", "Arrow43"}) EXPECT_FLOAT_EQ(alpha(a), 0) << a;
}

TEST_F(TreatmentTest, ThePlainDragOnlyFollowsTheFinger) {
    GameObject& o = obj("Backdrop");
    auto& d = o.add<shell::DragBase>();  // the scene component "Drag"
    d.onPointerDown(at({1, 1, 0}));
    d.onPointerDrag(at({2, 0.5f, 0}));
    d.onPointerUp(at({2, 0.5f, 0}));
    // The grab at {1, 1} is dragged to {2, 0.5}, a shift of {1, -0.5}, and the backdrop started at
    // the origin. The release leaves it there.
    expectNear(o.position(), {1, -0.5f, 0}, "moved with the finger, not sent back");
}

// --- the road of the level -----------------------------------------------------------------

// Each row, once its move is done, leaves the level as the next row needs
// it: the tool gone, the next button lit, the next thing come in.
TEST_F(TreatmentTest, EachStepsEndLeadsIntoTheNext) {
    struct Case {
        const char* done;  // the row whose move is done
        std::vector<std::string> lines;
        const char* away;   // the tool sent off the right edge
        const char* lit;    // the tool button that takes taps now
        const char* comes;  // what comes to the bucket
        const char* taken;  // what can be dragged there
    } cases[] = {
        {"tweezers",
         {"before:3", "After:0", "value of counter : 1"},
         "Tuser",
         "InjectionBtn",
         "",
         ""},
        {"injection", {"value of counter : 2"}, "Injection", "BladeBtn", "", ""},
        {"blade", {"value of counter : 3"}, "Blade", "", "IceBucket", "Ice"},
        {"ice", {"value of counter : 4"}, "IceBucket", "", "needle1", "needle1"},
        {"needle 1", {}, "", "", "needle2", "needle2"},
        {"needle 2", {}, "", "", "needle3", "needle3"},
        {"needle 3", {"miniGame"}, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done);
        ASSERT_EQ(row().what, c.done);
        // Removing the tool's targets the way its contacts do is the other
        // tests' business: here the level is told the move is done.
        for (int i = 0; i < 3 && !row().tool.empty() && row().move != shell::Move::Drag; ++i)
            level().targetRemoved();
        ASSERT_TRUE(test::doRow(*world));
        // The trace is never cleared on this road, so a count of one also means that no earlier
        // row wrote the line.
        for (const std::string& l : c.lines) EXPECT_EQ(count(l), 1) << l;
        seconds(0.6f);
        if (*c.away) expectNear(obj(c.away).position(), treatment::kAway, "sent away");
        // A button counts as lit only with both the button and its animator enabled. Going through
        // all four also catches a second one that is lit by mistake.
        for (const char* b : {"TuserBtn", "InjectionBtn", "BladeBtn", "BandageBtn"})
            EXPECT_EQ(buttonOn(b) && animatorOn(b), std::string(b) == c.lit) << b;
        if (*c.comes) expectNear(obj(c.comes).position(), treatment::kBucketPoint, "come in");
        if (*c.taken) EXPECT_NE(obj(c.taken).get<shell::DragBase>(), nullptr) << "can be dragged";
    }
    EXPECT_FALSE(obj("Ice").activeSelf()) << "the ice has melted away";
    EXPECT_EQ(row().what, "germs");
}

TEST_F(TreatmentTest, TheGermsComeHalfASecondAfterTheNeedlesAndAllThreeMustPopIssue13) {
    ASSERT_TRUE(test::playTo(*world, "needle 3"));
    ASSERT_TRUE(test::doRow(*world));
    ASSERT_EQ(row().what, "germs");
    Component& ctl = level();
    // Calls the level's operation by its registered name through the type information, not as a
    // C++ method.
    auto pop = [&](const char* op) { ctl.type().op(op)->call(ctl, 0); };
    EXPECT_TRUE(obj("Bg2").activeSelf());
    for (const char* g : {"Germ1", "Germ2", "Germ3"}) EXPECT_TRUE(animatorOn(g)) << g;
    pop("germkilled2");
    EXPECT_FALSE(buttonOn("Germ2"));
    EXPECT_FALSE(animatorOn("Germ2"));
    EXPECT_EQ(obj("Germ2").child(0)->get<UIImage>()->color, (Color{1, 1, 1, 1}));
    // If this repeat counted, germs 2, 2 and 1 would make three and end the mini game with Germ3
    // still there.
    pop("germkilled2");  // a germ pops once
    pop("germkilled1");
    // Twice the half second that follows the last germ, so an ending started by mistake would have
    // shown by now.
    seconds(1);
    EXPECT_TRUE(obj("Bg2").activeSelf()) << "two germs are not enough";
    EXPECT_TRUE(buttonOn("Germ3")) << "the last germ waits for its tap";
    EXPECT_FALSE(buttonOn("BandageBtn"));
    pop("germkilled3");
    // The two waits bracket the half second: after 0.4 s the mini game is still up, after 0.6 s in
    // all it is gone and the bandage's button is lit.
    seconds(0.4f);
    EXPECT_TRUE(obj("Bg2").activeSelf());
    EXPECT_FALSE(buttonOn("BandageBtn"));
    seconds(0.2f);
    EXPECT_FALSE(obj("Bg2").activeSelf());
    EXPECT_TRUE(buttonOn("BandageBtn"));
    EXPECT_TRUE(animatorOn("BandageBtn"));
    EXPECT_EQ(row().what, "bandage");
    for (const char* n : {"needle1a", "needle2a", "needle3a"}) EXPECT_FLOAT_EQ(alpha(n), 0) << n;
}

TEST_F(TreatmentTest, TheBandageOnItsPlaceShowsTheEndButton) {
    ASSERT_TRUE(test::playTo(*world, "bandage"));
    EXPECT_FALSE(obj("Next").activeSelf());
    ASSERT_TRUE(test::doRow(*world));
    EXPECT_EQ(row().what, "end");
    EXPECT_TRUE(obj("Next").activeSelf());
    // Ties the number of step lines to the table's length instead of a fixed figure, so rows can
    // be added without touching this test.
    EXPECT_EQ(linesStarting("@step 2 ").size(), level().runner().rows().size())
        << "one line for every row";
}

TEST_F(TreatmentTest, AToolButtonWorksOnce) {
    GameObject& tweezers = obj("Tuser");
    EXPECT_TRUE(level().open("TuserBtn"));
    EXPECT_FALSE(buttonOn("TuserBtn"));
    EXPECT_FALSE(animatorOn("TuserBtn"));
    seconds(0.6f);
    expectNear(tweezers.position(), treatment::kWorkPoint, "waits at the work point");
    // The pulse starts after the arrival, so one more frame is run before looking for its tween.
    frames(1);
    EXPECT_TRUE(world->tweens().isTweening(tweezers.id())) << "the idle pulse";
    ASSERT_NE(tweezers.get<ToolDrag>(), nullptr);
    expectNear(tweezers.get<ToolDrag>()->pos, treatment::kWorkPoint, "its home");
    // A second tap, or another row's button, brings nothing more.
    EXPECT_FALSE(level().open("TuserBtn"));
    EXPECT_FALSE(level().open("InjectionBtn"));
    seconds(0.6f);
    int drags = 0;
    // Counts drags that are still alive by their registered name. A lookup by type would show that
    // there is one, but not a second beside it.
    for (const auto& c : tweezers.components()) drags += c->type().name() == "drag2" && c->alive();
    EXPECT_EQ(drags, 1);
    expectNear(obj("Injection").position(), {7, 0, 0}, "the injection waits off the edge");
}

// Reordering the table reorders the play: with the injection's row first,
// its button lights first, its pimples are the first work, and the
// tweezers' button lights only once they are gone.
TEST_F(TreatmentTest, ATableInAnotherOrderPlaysInThatOrder) {
    // A copy is reordered, which leaves the table of the level itself as it is for the other
    // tests.
    std::vector<shell::Row> rows(treatment::steps().begin(), treatment::steps().end());
    std::swap(rows[0], rows[1]);
    std::swap(rows[1], rows[2]);  // injection, blade, tweezers, ice, ...
    fresh(&rows);
    EXPECT_TRUE(buttonOn("InjectionBtn"));
    // Either of the two may be enabled alone; only both together would mean that the button is
    // lit.
    EXPECT_FALSE(buttonOn("TuserBtn") && animatorOn("TuserBtn"));
    ASSERT_TRUE(test::openRow(*world));
    ASSERT_NE(obj("Injection").get<ToolDrag>(), nullptr);
    EXPECT_EQ(obj("Tuser").get<ToolDrag>(), nullptr);
    // The injection removes while contact continues, hence the true. The blade further down gets
    // plain first contacts, since it cuts without fading.
    for (const char* p : {"Pimple1", "Pimple2", "Pimple3"}) removeBy("InjectionChild", p, true);
    EXPECT_EQ(row().what, "blade");
    EXPECT_TRUE(buttonOn("BladeBtn"));
    EXPECT_FALSE(buttonOn("TuserBtn"));
    ASSERT_TRUE(test::openRow(*world));
    for (const char* r : {"Root1", "Root2", "Root3"}) rule("BladeChild").onContactBegin(obj(r));
    EXPECT_EQ(row().what, "tweezers");
    ASSERT_TRUE(test::openRow(*world));
    for (const char* m : {"Mole1", "Mole2", "Mole3"}) removeBy("TusorChild", m);
    ASSERT_TRUE(test::untilReady(*world));
    EXPECT_EQ(row().what, "ice");
    EXPECT_EQ(linesStarting("@step 2 "),
              (std::vector<std::string>{"@step 2 1 injection", "@step 2 2 blade",
                                        "@step 2 3 tweezers", "@step 2 4 ice"}));
    // The counter follows the order in which tools are finished, not which tool it is: here the
    // tweezers come third and write the 3.
    EXPECT_EQ(count("value of counter : 3"), 1);
}

// A report for a row the level is not at changes nothing.
TEST_F(TreatmentTest, AMoveReportedOutOfTurnIsIgnored) {
    // The level accepts a report only under the name that belongs to its current row, so a late or
    // early drag cannot skip a step.
    EXPECT_FALSE(level().complete("Injection")) << "the tweezers' row is the first";
    EXPECT_FALSE(level().complete("needle1"));
    EXPECT_EQ(row().what, "tweezers");
    EXPECT_TRUE(test::openRow(*world));
    EXPECT_TRUE(level().complete("Tuser"));
    // The first report has already moved the level to the injection's row, so the same name is now
    // out of turn.
    EXPECT_FALSE(level().complete("Tuser")) << "once";
    EXPECT_EQ(row().what, "injection");
}

// issue 6: the idle pulse scales x and y only; a zero depth scale left a
// pulsing tool without an inverse, so the finger could not pick it up.
TEST_F(TreatmentTest, Issue6APulsingToolCanStillBePickedUp) {
    ASSERT_TRUE(test::playTo(*world, "blade"));
    ASSERT_TRUE(test::openRow(*world));
    GameObject& blade = obj("Blade");
    // The check runs after every frame, because the scale keeps changing during the pulse and a
    // single look could miss the moment where the touch fails.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(blade.localScale().z, 1);
        EXPECT_TRUE(blade.get<TouchArea>()->contains(blade.position() + Vec3{0.3f, 0.6f, 0}));
    }
}

TEST_F(TreatmentTest, TheHandIsTheChosenOne) {
    const char* hands[] = {"hand_light", "hand_medium", "hand_tan", "hand_deep"};
    for (int i = 0; i < 4; ++i) {
        world = test::makeGameWorld(true);
        // Set before the load, so that the scene comes up with this choice; the numbers 0 to 3
        // follow the order of the names above.
        shell::session(*world).hand = i;
        ASSERT_EQ(world->loadSceneNow("Scene2"), std::nullopt);
        EXPECT_EQ(obj("Hand").get<Sprite>()->image.path,
                  std::string("sprites/hands/") + hands[i] + ".png");
    }
}

TEST_F(TreatmentTest, FinalStepUnlocksLevelThreeOnlyFromZero) {
    for (int saved : {0, 1, 2}) {
        SCOPED_TRACE(saved);
        // Builds a new world for each saved value, so the trace is expected to hold just one
        // "finalstep" line.
        SetUp();
        if (saved) world->prefs().set("level3_saves", saved);
        level().finish();
        EXPECT_EQ(count("finalstep"), 1);
        // A missing value becomes 1, while 1 and 2 stay as they were: finishing this level again
        // must not take back later progress.
        EXPECT_EQ(world->prefs().get("level3_saves"), saved == 0 ? 1 : saved);
        // The new scene is looked at after one more frame, not straight after finish().
        frames(1);
        EXPECT_EQ(world->sceneName(), "SecondSelectionScene");
    }
}

TEST_F(TreatmentTest, AHintLeavesWithItsTarget) {
    auto& hint = *obj("Arrow12").get<treatment::TargetHint>();
    // Raises the arrow by hand, as a press of the tool would. It stays up for as long as its
    // target, Mole2, has its trigger enabled.
    obj("Arrow12").get<Sprite>()->color.a = 1;
    frames(1);
    EXPECT_FLOAT_EQ(alpha("Arrow12"), 1);
    // Stands in for a removal, which switches the target's trigger off in the same way.
    obj("Mole2").get<TriggerArea>()->setEnabled(false);
    frames(1);
    EXPECT_TRUE(hint.cleared());
    EXPECT_EQ(count("@sound Arrow12"), 1);
    obj("Arrow12").get<Sprite>()->color.a = 1;  // a later press of the tweezers
    frames(1);
    // Once cleared, the hint pulls a raised arrow down again within a frame, and its sound is not
    // played a second time.
    EXPECT_FLOAT_EQ(alpha("Arrow12"), 0);
    EXPECT_EQ(count("@sound Arrow12"), 1);
}

}  // namespace
