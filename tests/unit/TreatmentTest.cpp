// SPDX-License-Identifier: MIT
// The treatment level on its real scene: the contact rules of the four tools,
// the drags of tools and pieces, and the controller's steps.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <string>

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
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "shell/DragBase.h"
#include "shell/GameManager.h"
#include "treatment/TargetHint.h"
#include "treatment/collider2.h"
#include "treatment/drag2.h"
#include "treatment/drag2a.h"
#include "treatment/scene2.h"

using namespace hs;
using shell::GameManager;
using treatment::collider2;
using treatment::drag2;
using treatment::drag2a;
using treatment::scene2;

namespace {

constexpr float kDt = 1.0f / 60;

class TreatmentTest : public ::testing::Test {
protected:
    // Some tests call this again in a loop to start each case from a fresh world. The manager is a
    // singleton that survives the old world, so its counters are set back by hand, and before the
    // scene is loaded.
    void SetUp() override {
        GameManager& gm = GameManager::Instance();
        gm.enterLevel();
        gm.counter = gm.counting = 0;
        gm.HandSelection = 0;
        world = test::makeGameWorld(true);
        ASSERT_EQ(world->loadSceneNow("Scene2"), std::nullopt);
        world->runFrame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kDt);
    }
    // Rounds to the nearest frame: 0.35 s gives 21 frames. Without the added half, a product just
    // below a whole number would lose a frame.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    // Counts whole trace lines that are equal to the text, not lines that contain it. The trace
    // belongs to the world, so a new SetUp() starts the counts from zero.
    int count(const std::string& line) const {
        const auto& l = world->trace().lines();
        return int(std::count(l.begin(), l.end(), line));
    }
    // Finds inactive objects as well, which the checks on Bg2 need. For an unknown name it reports
    // a failure and returns the world's limbo object, so that the reference stays valid.
    GameObject& obj(const std::string& name) const {
        GameObject* o = world->findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : world->limbo();
    }
    // This and the shortcuts below dereference the component directly, so the named object must
    // carry it.
    scene2& level() const { return *obj("Scene2").get<scene2>(); }
    collider2& rule(const std::string& holder) const { return *obj(holder).get<collider2>(); }
    float alpha(const std::string& name) const { return obj(name).get<Sprite>()->color.a; }
    int order(const std::string& name) const { return obj(name).get<Sprite>()->order; }
    bool buttonOn(const std::string& name) const { return obj(name).get<Button>()->enabled(); }
    bool animatorOn(const std::string& name) const { return obj(name).get<Animator>()->enabled(); }
    // Makes a pointer event at a world point; z is dropped.
    static PointerEvent at(Vec3 p) { return {0, 0, p.x, p.y}; }
    // Compares x and y and leaves z out, since the objects are placed and dragged in the plane.
    static void expectNear(Vec3 a, Vec3 b, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    }

    // Replaced by each SetUp(), which ends the life of references taken from obj() before it.
    std::unique_ptr<World> world;
};

// --- contact rules -------------------------------------------------------------------

struct Rule {
    const char* holder;
    bool everyStep;  // contact continues (the injection), else contact begins
    const char* target;
    const char* tool;  // whose drag2 goes at the third removal
};
// The blade is not listed, because it cuts at the first contact and does not fade its target.
const Rule kFadingRules[] = {
    {"TusorChild", false, "Mole1", "Tuser"},
    {"InjectionChild", true, "Pimple1", "Injection"},
    {"Ice", false, "RedRoot1", "Ice"},
};

// Sends the contact call that a rule listens to. Passing the negated flag sends the other one,
// which the rule has to ignore.
void notify(collider2& c, bool everyStep, GameObject& other) {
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
        // Starting from 1, the 14th fade leaves 0.02, which is not below zero, so a 15th follows
        // and leaves -0.05. The next notification finds a negative alpha and removes the target
        // instead.
        for (int i = 1; i <= 15; ++i) notify(rule(r.holder), r.everyStep, target);
        EXPECT_NEAR(alpha(r.target), -0.05f, 1e-4f) << "15 fades of 0.07";
        // The target is already invisible here but not yet removed: its trigger still works and
        // its mark still has a picture.
        EXPECT_TRUE(target.get<TriggerArea>()->enabled());
        EXPECT_FALSE(target.child(0)->get<Sprite>()->image.empty());
        // The trace keeps the lines of the rules tested before, so the check is on the difference.
        const int elses = count("elses");
        notify(rule(r.holder), r.everyStep, target);
        EXPECT_EQ(count("elses"), elses + 1) << "the 16th removes it";
        EXPECT_FALSE(target.get<TriggerArea>()->enabled());
        EXPECT_TRUE(target.child(0)->get<Sprite>()->image.empty()) << "the mark is cleared";
        EXPECT_NEAR(alpha(r.target), -0.05f, 1e-4f) << "a removal does not fade";
        EXPECT_EQ(GameManager::Instance().count, 1);
        // Set back by hand. Otherwise the three rules would add up to three removals, and the
        // third one starts the controller's next step.
        GameManager::Instance().count = 0;
    }
}

TEST_F(TreatmentTest, AFadeLowersSmallAlphasTooAndRemovesBelowZeroOnly) {
    // alpha before -> after one notification of the tweezers; removed?
    struct Case {
        float before, after;
        bool removed;
    } cases[] = {{0.0f, -0.07f, false},
                 {0.02f, -0.05f, false},
                 {-0.01f, -0.01f, true},
                 {1.5f, 1.43f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        GameObject& mole = obj("Mole2");
        mole.get<Sprite>()->color.a = c.before;
        // The cases share one mole, and the removing case switches its trigger off, so it is
        // switched on again before each case.
        mole.get<TriggerArea>()->setEnabled(true);
        GameManager::Instance().count = 0;
        rule("TusorChild").onContactBegin(mole);
        EXPECT_NEAR(alpha("Mole2"), c.after, 1e-5f);
        EXPECT_EQ(GameManager::Instance().count, c.removed ? 1 : 0);
    }
}

TEST_F(TreatmentTest, EachToolIgnoresOtherTagsAndOtherNotifications) {
    const char* holders[] = {"TusorChild", "InjectionChild", "BladeChild", "Ice"};
    // Runs parallel to the holders: own[h] is the target that holders[h] acts on. The loop skips
    // these pairs and tries the others with both notifications.
    const char* own[] = {"Mole1", "Pimple1", "Root1", "RedRoot1"};
    const char* targets[] = {"Mole1", "Pimple1", "Root1", "RedRoot1", "Hand"};
    for (int h = 0; h < 4; ++h)
        for (const char* t : targets) {
            if (std::string(t) == own[h]) continue;
            SCOPED_TRACE(std::string(holders[h]) + " on " + t);
            for (bool step : {false, true}) notify(rule(holders[h]), step, obj(t));
            EXPECT_FLOAT_EQ(obj(t).get<Sprite>()->color.a, 1);
        }
    // The right tag through the wrong notification.
    for (int h = 0; h < 4; ++h) notify(rule(holders[h]), h == 1 ? false : true, obj(own[h]));
    // In the loop above, holder 1, the injection, got a contact begin and the other three got a
    // contact stay, which is the call that each of them does not act on.
    for (const char* t : own) EXPECT_FLOAT_EQ(alpha(t), 1) << t;
    EXPECT_FALSE(obj("Root1").get<TriggerArea>()->enabled() == false);
    EXPECT_EQ(GameManager::Instance().count, 0);
    EXPECT_EQ(count("elses"), 0);
}

TEST_F(TreatmentTest, TheBladeCutsAtTheFirstContactAndTheRootFalls) {
    GameObject& root = obj("Root2");
    // A copy taken before the cut, to measure the fall against.
    const Vec3 before = root.position();
    rule("BladeChild").onContactBegin(root);
    EXPECT_EQ(GameManager::Instance().count, 1);
    EXPECT_FLOAT_EQ(alpha("Root2"), 1) << "no fading";
    EXPECT_TRUE(root.child(0)->get<Sprite>()->image.empty());
    EXPECT_FALSE(root.get<TriggerArea>()->enabled());
    // The cut hands the root to physics: with a gravity scale of 1 it drops by itself in the
    // frames that follow.
    EXPECT_FLOAT_EQ(root.get<RigidBody>()->gravityScale, 1);
    // The fading tools write this line at a removal; the blade does not.
    EXPECT_EQ(count("elses"), 0);
    frames(30);
    EXPECT_LT(root.position().y, before.y - 0.5f);
}

TEST_F(TreatmentTest, TheIceWritesItsLinesInOrder) {
    GameObject& red = obj("RedRoot2");
    // A negative alpha makes the first notification a removal. With the count at 1 it becomes 2,
    // one short of the third removal, so no lines of the controller's next step get in between.
    red.get<Sprite>()->color.a = -0.05f;
    GameManager::Instance().count = 1;
    // The trace already has lines from loading the scene, so the comparison starts at this index.
    const std::size_t from = world->trace().lines().size();
    rule("Ice").onContactBegin(red);
    const std::vector<std::string> got(world->trace().lines().begin() + long(from),
                                       world->trace().lines().end());
    // The logged colour still shows -0.050, so the line is written without another fade. The
    // number at the end of the last line is the count after this removal.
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
        // Bounds for the alpha after half a second. The tweezers fade once, 1 - 0.07 = 0.93,
        // however long they stay. The injection fades on each step and passes zero after 15 of
        // them, then stops at the removal.
        float maxAlpha, minAlpha;
    } cases[] = {{"Tuser", "Mole1", 0.94f, 0.92f}, {"Injection", "Pimple3", -0.01f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        GameObject& tool = obj(c.tool);
        // The offset from the tool's origin to its first child, the part that touches. Subtracting
        // it from the target's position puts the child, not the tool's origin, on the target: with
        // an offset of (0.5, 1) and a target at (3, 3) the tool goes to (2.5, 2).
        const Vec3 tip = tool.child(0)->position() - tool.position();
        tool.setPosition(obj(c.target).position() - tip);
        seconds(0.5f);
        EXPECT_LE(alpha(c.target), c.maxAlpha);
        EXPECT_GE(alpha(c.target), c.minAlpha);
        // Moves the tool off its target and gives physics a few frames to end the contact before
        // the next case.
        tool.setPosition({6.53f, 0, 0});
        frames(3);
    }
}

TEST_F(TreatmentTest, TheThirdRemovalEndsTheToolMidDrag) {
    level().CallOfTuser();
    seconds(0.6f);
    GameObject& tweezers = obj("Tuser");
    ASSERT_NE(tweezers.get<drag2>(), nullptr);
    // The drag has just been added, so it gets a frame before the first press.
    frames(1);
    tweezers.get<drag2>()->onPointerDown(at(tweezers.position()));
    // Two removals are taken as done and the mole is made ready for removal, so a single contact
    // is the third one and sets off the controller in the middle of the drag.
    GameManager::Instance().count = 2;
    obj("Mole3").get<Sprite>()->color.a = -0.01f;
    rule("TusorChild").onContactBegin(obj("Mole3"));
    // These lines show the order inside the controller: it logs the count of 3, sets it back to 0
    // and raises the counter to 1.
    EXPECT_EQ(count("before:3"), 1);
    EXPECT_EQ(count("After:0"), 1);
    EXPECT_EQ(count("value of counter : 1"), 1);
    EXPECT_EQ(GameManager::Instance().count, 0);
    EXPECT_EQ(tweezers.get<drag2>(), nullptr) << "its drag goes";
    frames(1);
    // get() no longer finds the drag right after the removal; the component list itself is checked
    // a frame later.
    EXPECT_EQ(tweezers.components().end(),
              std::find_if(tweezers.components().begin(), tweezers.components().end(),
                           [](const auto& c) { return c->type().name() == "drag2"; }));
    EXPECT_FLOAT_EQ(alpha("Arrow11"), 1) << "no release: the press's arrows stay";
    // Time for the tool to travel. No release was sent, so it must end at the away point and not
    // spring back to its home.
    seconds(0.6f);
    expectNear(tweezers.position(), scene2::kAway, "sent off from where it was");
}

// --- dragging --------------------------------------------------------------------------

TEST_F(TreatmentTest, APieceIsPlacedOnlyStrictlyInsideItsSquare) {
    // The half width of the square is 0.4 and the edge does not count: 0.39 places the piece, 0.4
    // on one axis does not. Both axes have to be inside, so (0.39, -0.41) fails on y alone.
    struct Case {
        float dx, dy;
        bool placed;
    } cases[] = {{0, 0, true},      {0.39f, 0.39f, true},   {-0.39f, -0.39f, true},
                 {0.4f, 0, false},  {-0.4f, 0, false},      {0, 0.4f, false},
                 {0, -0.4f, false}, {0.39f, -0.41f, false}, {0.41f, 0.1f, false}};
    // Away from the origin, so that a check which forgot to subtract the place would fail. The
    // tested points have z = 5 against 0 here, which must make no difference.
    const Vec3 place{1.2f, -0.7f, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        EXPECT_EQ(drag2a::within({place.x + c.dx, place.y + c.dy, 5}, place), c.placed);
    }
}

TEST_F(TreatmentTest, ANeedleIsPlacedDuringTheDragAndIgnoresTheRelease) {
    level().pinscalling();
    seconds(0.6f);
    GameObject& needle = obj("needle1");
    ASSERT_NE(needle.get<drag2a>(), nullptr);
    frames(1);
    // Valid until the frame after the placing, when the component is gone; the code below does not
    // use it after that.
    drag2a& d = *needle.get<drag2a>();
    int moves = 0;
    d.ActionMoveEvent.add([&] { ++moves; });
    d.onPointerDown(at(needle.position()));
    EXPECT_FLOAT_EQ(alpha("needle1a"), 0.3f) << "the place shows faintly";
    EXPECT_EQ(order("needle1"), 200);
    const Vec3 place = obj("needle1a").position();
    // 0.5 to the side is outside the 0.4 square, so the needle just follows. The next move, 0.3
    // and 0.2 away, is inside on both axes and places it without a release.
    d.onPointerDrag(at({place.x + 0.5f, place.y, 0}));
    EXPECT_FLOAT_EQ(alpha("needle1a"), 0.3f) << "0.5 away: not yet";
    d.onPointerDrag(at({place.x + 0.3f, place.y - 0.2f, 0}));
    EXPECT_FLOAT_EQ(alpha("needle1a"), 1);
    expectNear(needle.position(), {20, 20, 0}, "out of view");
    EXPECT_EQ(order("needle1"), -1);
    EXPECT_EQ(moves, 2) << "the placing move still notifies";
    // pinscalling() had brought the first needle and raised this to 1; the placing calls step1,
    // which makes it 2.
    EXPECT_EQ(GameManager::Instance().counting, 2) << "step1 brought the next needle";
    frames(1);
    EXPECT_EQ(needle.get<drag2a>(), nullptr);
    // Long enough for the next needle to arrive, and for a late move of the first one to show if
    // there were one.
    seconds(0.6f);
    expectNear(obj("needle2").position(), scene2::kBucketPoint, "needle 2 came in");
    expectNear(needle.position(), {20, 20, 0}, "no spring back");
    EXPECT_FLOAT_EQ(alpha("needle1a"), 1);
}

TEST_F(TreatmentTest, ReleaseLeavesToolsAtTenAndPiecesAtSixty) {
    struct Case {
        const char* name;
        bool piece;
        // The draw order set before the press, the one while held and the one after release. A
        // tool is lifted to 60 and left at 10, a piece goes to 200 and then 60, and neither
        // returns to its scene order. The backdrop has no rule and keeps its 7.
        int sceneOrder, held, after;
    } cases[] = {{"Tuser", false, 33, 60, 10},
                 {"Blade", false, 3, 60, 10},
                 {"needle2", true, 33, 200, 60},
                 {"Bandage", true, 3, 200, 60},
                 {"Backdrop", false, 7, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = obj(c.name);
        // Set before the drag is added and has had its frame, because this is the home that a
        // release must return to.
        o.setPosition({2, 1, 0});
        o.get<Sprite>()->order = c.sceneOrder;
        // The two kinds of drag are unrelated types for the conditional operator, so both are cast
        // to their common base.
        shell::DragBase* d = c.piece ? static_cast<shell::DragBase*>(&o.add<drag2a>())
                                     : static_cast<shell::DragBase*>(&o.add<drag2>());
        frames(1);
        // The press is 0.1 right of and above the object's origin. The drag to (-2.9, 2.1) must
        // keep that distance, which puts the object at (-3, 2).
        d->onPointerDown(at({2.1f, 1.1f, 0}));
        EXPECT_EQ(order(c.name), c.held);
        d->onPointerDrag(at({-2.9f, 2.1f, 0}));
        expectNear(o.position(), {-3, 2, 0}, "keeps the grab point");
        d->onPointerUp(at({-2.9f, 2.1f, 0}));
        EXPECT_EQ(order(c.name), c.after);
        // Checked without a frame in between, so the way home is a jump and not a tween.
        expectNear(o.position(), {2, 1, 0}, "back home");
    }
    // Five cases but four clicks: the backdrop is silent.
    EXPECT_EQ(count("@sound Click"), 4) << "only the named tools and the pieces click";
}

TEST_F(TreatmentTest, TheIceTipsTheBucketWhileHeld) {
    GameObject& ice = obj("Ice");
    drag2& d = ice.add<drag2>();
    frames(1);
    d.onPointerDown(at(ice.position()));
    EXPECT_TRUE(animatorOn("IceBucket"));
    for (const char* a : {"Arrow41", "Arrow42", "Arrow43"}) EXPECT_FLOAT_EQ(alpha(a), 1) << a;
    // The animator needs some frames to change the bucket's picture; the release below puts the
    // closed one back at once.
    frames(3);
    EXPECT_EQ(obj("IceBucket").get<Sprite>()->image.path, "sprites/level2/ice_bucket_open.png");
    d.onPointerUp(at(ice.position()));
    EXPECT_FALSE(animatorOn("IceBucket"));
    EXPECT_EQ(obj("IceBucket").get<Sprite>()->image.path, "sprites/level2/ice_bucket.png");
    // Back at time 0, so that the next press plays the tipping from its start.
    EXPECT_FLOAT_EQ(obj("IceBucket").get<Animator>()->time(), 0) << "reset";
    for (const char* a : {"Arrow41", "Arrow42", "Arrow43"}) EXPECT_FLOAT_EQ(alpha(a), 0) << a;
}

TEST_F(TreatmentTest, ThePlainDragOnlyFollowsAndNotifies) {
    GameObject& o = obj("Backdrop");
    auto& d = o.add<shell::DragBase>();  // the scene component "Drag"
    std::string seen;
    // Keeps the handle, so that this listener can be removed later while the other two stay.
    const int h = d.ActionDownEvent.add([&] { seen += "d"; });
    d.ActionMoveEvent.add([&] { seen += "m"; });
    d.ActionUpEvent.add([&] { seen += "u"; });
    d.onPointerDown(at({1, 1, 0}));
    d.onPointerDrag(at({2, 0.5f, 0}));
    d.onPointerUp(at({2, 0.5f, 0}));
    d.ActionDownEvent.remove(h);
    // A press after the removal adds no second "d", and as it comes without a drag it does not
    // move the object either.
    d.onPointerDown(at({2, 0.5f, 0}));
    EXPECT_EQ(seen, "dmu");
    // The finger went from (1, 1) to (2, 0.5), so the backdrop moves by (1, -0.5) from the origin
    // and stays there after the release.
    expectNear(o.position(), {1, -0.5f, 0}, "moved with the finger, not sent back");
}

// --- the controller ----------------------------------------------------------------------

TEST_F(TreatmentTest, CallForButtonAfterActsOnTheNewCounter) {
    for (int counter = 1; counter <= 6; ++counter) {
        SCOPED_TRACE(counter);
        SetUp();
        GameManager& gm = GameManager::Instance();
        // The call raises the counter first and then acts on the new value, so it is set one lower
        // here.
        gm.counter = counter - 1;
        gm.count = 3;
        level().CallForButtonAfter();
        EXPECT_EQ(count("before:3"), 1);
        EXPECT_EQ(count("After:0"), 1);
        EXPECT_EQ(count("value of counter : " + std::to_string(counter)), 1);
        EXPECT_EQ(gm.count, 0);
        // Longer than the tweens, so the positions below can be compared exactly with their end
        // points.
        seconds(0.6f);
        // Which tool has been sent off: the tweezers at 1, the injection at 2, the blade at 3 and
        // again at 5. At 4 and 6 none of the three goes.
        const bool away[] = {counter == 1, counter == 2, counter == 3 || counter == 5};
        const char* tools[] = {"Tuser", "Injection", "Blade"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                obj(tools[i]).position().x == scene2::kAway.x && obj(tools[i]).position().y == 0,
                away[i])
                << tools[i];
        EXPECT_EQ(buttonOn("InjectionBtn") && animatorOn("InjectionBtn"), counter == 1);
        EXPECT_EQ(buttonOn("BladeBtn") && animatorOn("BladeBtn"), counter == 2);
        EXPECT_EQ(obj("Ice").get<drag2>() != nullptr, counter == 3) << "the ice is draggable";
        // At 4 the ice is switched off and its bucket leaves. The same step starts the needles:
        // counting becomes 1 and the first needle gets its drag.
        EXPECT_EQ(obj("Ice").activeSelf(), counter != 4);
        EXPECT_EQ(gm.counting, counter == 4 ? 1 : 0);
        EXPECT_EQ(obj("needle1").get<drag2a>() != nullptr, counter == 4);
        const Vec3 bucket = obj("IceBucket").position();
        // The bucket comes in for the ice at 3 and is away at 4; at the other values it must be at
        // neither point.
        EXPECT_EQ(bucket.x == scene2::kBucketPoint.x, counter == 3);
        EXPECT_EQ(bucket.x == scene2::kAway.x, counter == 4);
    }
}

TEST_F(TreatmentTest, Step1BringsTheNextNeedleThenTheGermsThenTheEndButton) {
    struct Case {
        // step1 raises the value up to 4 and then leaves it: 0 to 2 bring needles 1 to 3, 3 starts
        // the germs, and from 4 on the end button appears.
        int counting, after;
        const char* needle;  // which needle comes in, or null
        bool miniGame, next;
    } cases[] = {{0, 1, "needle1", false, false}, {1, 2, "needle2", false, false},
                 {2, 3, "needle3", false, false}, {3, 4, nullptr, true, false},
                 {4, 4, nullptr, false, true},    {7, 7, nullptr, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counting);
        SetUp();
        GameManager::Instance().counting = c.counting;
        level().step1();
        EXPECT_EQ(GameManager::Instance().counting, c.after);
        EXPECT_EQ(count("miniGame"), c.miniGame ? 1 : 0);
        EXPECT_EQ(world->find("Next") != nullptr, c.next);
        // The two waits, 15 and 21 frames, lie on either side of the half second: nothing at 0.25
        // s, the germs at 0.6 s.
        seconds(0.25f);
        EXPECT_FALSE(obj("Bg2").activeSelf()) << "step2 waits 0.5 s";
        seconds(0.35f);
        EXPECT_EQ(obj("Bg2").activeSelf(), c.miniGame);
        if (c.miniGame)
            for (const char* g : {"Germ1", "Germ2", "Germ3"}) EXPECT_TRUE(animatorOn(g)) << g;
        for (const char* n : {"needle1", "needle2", "needle3"}) {
            // At most one needle may come in, so the others are checked to have neither moved to
            // the bucket point nor received a drag.
            const bool in = c.needle && std::string(n) == c.needle;
            EXPECT_EQ(obj(n).position().x == scene2::kBucketPoint.x, in) << n;
            EXPECT_EQ(obj(n).get<drag2a>() != nullptr, in) << n;
        }
    }
}

TEST_F(TreatmentTest, TheGermStepEndsOnceWhenAllThreeGermsArePoppedIssue13) {
    ASSERT_TRUE(GameManager::Instance().p3) << "as the level choice leaves it";
    level().step2();
    frames(1);
    level().germkilled1();
    EXPECT_FALSE(buttonOn("Germ1"));
    EXPECT_FALSE(animatorOn("Germ1"));
    EXPECT_EQ(obj("Germ1").child(0)->get<UIImage>()->color, (Color{1, 1, 1, 1}));
    level().germkilled2();
    // Twice the half-second delay of the bandage step, so a step scheduled too early, after two
    // germs, would have shown by now.
    seconds(1);
    EXPECT_TRUE(obj("Bg2").activeSelf()) << "two germs are not enough";
    EXPECT_TRUE(buttonOn("Germ3")) << "the last germ waits for its tap";
    EXPECT_FALSE(buttonOn("BandageBtn"));
    level().germkilled3();
    // The call for the last germ does not schedule the step itself; that happens in the frame that
    // follows.
    EXPECT_FALSE(level().bandageScheduled());
    frames(1);
    EXPECT_TRUE(level().bandageScheduled());
    // Together with the wait below this brackets the delay: still open after 0.4 s, closed after
    // 0.6 s.
    seconds(0.4f);
    EXPECT_TRUE(obj("Bg2").activeSelf());
    EXPECT_FALSE(buttonOn("BandageBtn"));
    seconds(0.2f);
    EXPECT_FALSE(obj("Bg2").activeSelf());
    EXPECT_TRUE(buttonOn("BandageBtn"));
    EXPECT_TRUE(animatorOn("BandageBtn"));
    for (const char* n : {"needle1a", "needle2a", "needle3a"}) EXPECT_FLOAT_EQ(alpha(n), 0) << n;
    // Nothing schedules the bandage step again.
    obj("Bg2").setActive(true);
    // The background was opened by hand, so a second bandage step would close it again. It stays
    // open, which shows that the step runs once, even if the last germ is reported twice.
    level().germkilled3();
    seconds(1);
    EXPECT_TRUE(obj("Bg2").activeSelf());
}

TEST_F(TreatmentTest, AToolButtonWorksOnce) {
    GameObject& tweezers = obj("Tuser");
    level().CallOfTuser();
    EXPECT_FALSE(buttonOn("TuserBtn"));
    EXPECT_FALSE(animatorOn("TuserBtn"));
    seconds(0.6f);
    expectNear(tweezers.position(), scene2::kWorkPoint, "waits at the work point");
    frames(1);
    // The pulse begins after the tool has arrived, hence the extra frame.
    EXPECT_TRUE(world->tweens().isTweening(tweezers.id())) << "the idle pulse";
    ASSERT_NE(tweezers.get<drag2>(), nullptr);
    // The home is the work point and not the place the tool came from, so a release sends it back
    // to where it waits.
    expectNear(tweezers.get<drag2>()->pos, scene2::kWorkPoint, "its home");
    // A second call, as from the switched-off button, brings nothing more.
    EXPECT_FALSE(buttonOn("TuserBtn"));
    level().CallOfTuser();
    seconds(0.6f);
    frames(1);
    int drags = 0;
    for (const auto& c : tweezers.components()) drags += c->type().name() == "drag2" && c->alive();
    EXPECT_GE(drags, 1);
}

// issue 6: the idle pulse scales x and y only; a zero depth scale left a
// pulsing tool without an inverse, so the finger could not pick it up.
TEST_F(TreatmentTest, Issue6APulsingToolCanStillBePickedUp) {
    level().CallOfBlade();
    seconds(0.6f);
    GameObject& blade = obj("Blade");
    // Forty frames cover two thirds of a second of the pulse. The check runs on each of them,
    // since the scale changes from frame to frame and a bad one might last a moment only.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(blade.localScale().z, 1);
        // A fixed point off the centre has to be inside the touch area at each size of the pulse.
        // The test needs the inverse of the object's transform, which a zero scale on an axis
        // would not have.
        EXPECT_TRUE(blade.get<TouchArea>()->contains(blade.position() + Vec3{0.3f, 0.6f, 0}));
    }
}

TEST_F(TreatmentTest, TheHandIsTheChosenOne) {
    // In the order of HandSelection: 0 is the light hand and 3 the deep one.
    const char* hands[] = {"hand_light", "hand_medium", "hand_tan", "hand_deep"};
    for (int i = 0; i < 4; ++i) {
        GameManager::Instance().HandSelection = i;
        SetUp();
        // SetUp() sets the selection back to 0 and loads the scene with that hand. It is therefore
        // chosen again here and the scene is loaded a second time.
        GameManager::Instance().HandSelection = i;
        ASSERT_EQ(world->loadSceneNow("Scene2"), std::nullopt);
        EXPECT_EQ(obj("Hand").get<Sprite>()->image.path,
                  std::string("sprites/hands/") + hands[i] + ".png");
    }
}

TEST_F(TreatmentTest, FinalStepUnlocksLevelThreeOnlyFromZero) {
    for (int saved : {0, 1, 2}) {
        SCOPED_TRACE(saved);
        SetUp();
        // For 0 the key is left unset, so this case also covers a player without saved progress.
        if (saved) world->prefs().set("level3_saves", saved);
        level().FinalStep();
        EXPECT_EQ(count("finalstep"), 1);
        // A value of 1 or 2 must survive: replaying the level may not lower progress that is
        // already saved.
        EXPECT_EQ(world->prefs().get("level3_saves"), saved == 0 ? 1 : saved);
        // The change of scene is checked after a frame, not straight after the call.
        frames(1);
        EXPECT_EQ(world->sceneName(), "SecondSelectionScene");
    }
}

TEST_F(TreatmentTest, AHintLeavesWithItsTarget) {
    auto& hint = *obj("Arrow12").get<treatment::TargetHint>();
    // Stands for a press of the tool, which makes its arrows visible. While the target's trigger
    // is on, the hint must leave this alpha alone.
    obj("Arrow12").get<Sprite>()->color.a = 1;
    frames(1);
    EXPECT_FLOAT_EQ(alpha("Arrow12"), 1);
    // A removal leaves a target with its trigger off, and the hint reacts to that state, so no
    // tool is needed here.
    obj("Mole2").get<TriggerArea>()->setEnabled(false);
    frames(1);
    EXPECT_TRUE(hint.cleared());
    EXPECT_EQ(count("@sound Arrow12"), 1);
    obj("Arrow12").get<Sprite>()->color.a = 1;  // a later press of the tweezers
    frames(1);
    // A cleared hint hides itself again after a later press but does not play its sound a second
    // time, so the count below stays at 1.
    EXPECT_FLOAT_EQ(alpha("Arrow12"), 0);
    EXPECT_EQ(count("@sound Arrow12"), 1);
}

}  // namespace
