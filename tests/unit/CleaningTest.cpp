// SPDX-License-Identifier: MIT
// The cleaning level's rules on the real scene "Scene1": fade counts, the
// shared count between steps, the strict target areas, stirring, drying and
// showering, the done button's presses, the towel passes, the soap steps,
// the flower hops and the lock-in.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "cleaning/colider1.h"
#include "cleaning/drag1.h"
#include "cleaning/scene1.h"
#include "game/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerArea.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/EraseMask.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"
#include "shell/ObjectHelpers.h"

using namespace hs;
using cleaning::colider1;
using cleaning::drag1;
using cleaning::scene1;
using shell::GameManager;

namespace {

// One simulated frame lasts a sixtieth of a second, so frame counts in the tests convert to time:
// frames(40) is about 0.67 s and frames(60 * 4 + 30) is 4.5 s.
constexpr float kDt = 1.0f / 60;

// The fixture gives a test a new world in SetUp(), and load() puts Scene1 into it and fills level.
// After that the helpers either call the drag and contact handlers directly, which makes exact
// counts possible, or run frames so that flights and coroutines advance. Results are read from
// sprites, components and the text lines of the world's trace.
class CleaningTest : public ::testing::Test {
protected:
    // GameManager is a single instance that outlives a test, so the values the tests depend on are
    // set again here. Tests that loop over cases call SetUp() by hand to get a fresh world per
    // case. Replacing the world leaves level pointing at the old scene, so load() must follow
    // before level is used.
    void SetUp() override {
        GameManager& gm = GameManager::Instance();
        gm.enterLevel();
        gm.snd = 1;
        gm.HandSelection = 1;
        world = test::makeGameWorld();
    }
    // Runs one frame after loading so that the tests see the scene once it has been updated. An
    // ASSERT that fails here leaves only load(), not the test that called it.
    void load() {
        ASSERT_EQ(world->loadSceneNow("Scene1"), std::nullopt);
        world->runFrame(kDt);
        level = world->find("Scene1")->get<scene1>();
        ASSERT_NE(level, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kDt);
    }
    // A missing name is recorded as a failure, and the limbo object is returned so that the caller
    // still has a valid reference. To check that an object is gone, use world->find() instead, as
    // the test of the cut roots does.
    GameObject& obj(const std::string& name) {
        GameObject* o = world->findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : world->limbo();
    }
    Sprite& sprite(const std::string& name) { return *obj(name).get<Sprite>(); }
    float alpha(const std::string& name) { return sprite(name).color.a; }
    // Counts whole-line matches since the world was made; the trace is not cleared between steps,
    // so expected numbers add up over a test.
    int count(const std::string& line) const {
        const auto& l = world->trace().lines();
        return int(std::count(l.begin(), l.end(), line));
    }
    // A praise is recognised by its sound: rfind with position 0 matches only lines that begin
    // with the prefix, whatever follows it.
    int praises() const {
        const auto& l = world->trace().lines();
        return int(std::count_if(l.begin(), l.end(), [](const std::string& s) {
            return s.rfind("@sound task", 0) == 0;
        }));
    }
    // Makes an object draggable without playing the step that would offer it. A drag1 that is
    // already there is reused, and ensureStarted makes a newly added one ready for pointer calls
    // before any frame has run.
    drag1& grab(const std::string& name) {
        GameObject& o = obj(name);
        drag1* d = o.get<drag1>();
        if (!d) d = &o.add<drag1>();
        world->ensureStarted(*d);
        return *d;
    }
    static PointerEvent at(Vec3 p) { return PointerEvent{0, 0, p.x, p.y}; }
    // Calls the contact handler directly, without physics. One call is exactly one contact, and it
    // reaches the handler even when the target's trigger area has been disabled.
    void contact(const std::string& tool, const std::string& target) {
        obj(tool).get<colider1>()->onContactBegin(obj(target));
    }
    // A tool button counts as on only when it is interactable and its animator runs. A false
    // result therefore means that at least one of the two is off, not necessarily both.
    bool toolOn(const std::string& button) {
        GameObject& b = obj(button);
        return b.get<Button>()->isInteractable() && b.get("Animator")->enabled();
    }

    std::unique_ptr<World> world;
    // Points to a component that belongs to the loaded scene; the fixture does not own it.
    scene1* level = nullptr;
};

// --- start and the nail steps ---------------------------------------------------------

TEST_F(CleaningTest, StartsInTheStateTheFirstStepExpects) {
    load();
    EXPECT_TRUE(toolOn("NailDustBtn"));
    for (const char* b : {"NailPolishBtn", "NailCutterBtn", "NailShinerBtn",
                          "BrushForHairRemoveBtn", "SoapBottleBtn"})
        EXPECT_FALSE(toolOn(b)) << b;
    for (const char* o :
         {"PassButton", "Next", "PolishRemover", "SecondCreamLAyer", "SoapLayer", "bg2", "bg3"})
        EXPECT_FALSE(obj(o).activeSelf()) << o;
    EXPECT_TRUE(obj("bg1").activeSelf());
    EXPECT_TRUE(obj("DustLayer").activeSelf());
    EXPECT_TRUE(obj("FirstCreamLayer").activeSelf());
    // No object may be draggable at the start: tools get their drag1 later, when they have
    // arrived.
    bool anyDrag = false;
    world->forEach([&](GameObject& o) { anyDrag = anyDrag || o.get<drag1>(); });
    EXPECT_FALSE(anyDrag);
    EXPECT_FLOAT_EQ(world->mainCamera()->aspect, 1.5f);
}

TEST_F(CleaningTest, TheHandShowsTheChosenHand) {
    const char* images[] = {"sprites/hands/hand_light.png", "sprites/hands/hand_medium.png",
                            "sprites/hands/hand_tan.png", "sprites/hands/hand_deep.png"};
    for (int i = 0; i < 4; ++i) {
        // The order matters: SetUp() sets HandSelection to 1, so the chosen value has to be
        // written after it, and before load() because the picture is checked right after loading.
        SetUp();
        GameManager::Instance().HandSelection = i;
        load();
        EXPECT_EQ(sprite("Hand").image.path, images[i]) << i;
    }
}

TEST_F(CleaningTest, DustButtonBringsTheNailBrushThenTheHandBrushThenNothing) {
    load();
    const Vec3 point{1.87f, -2.74f, 0};
    // The tool expected to arrive at each press; nullptr stands for a press that brings nothing.
    struct Press {
        const char* comes;
    } presses[] = {{"NailDustBrush"}, {"HandDustBrush"}, {nullptr}};
    for (const Press& p : presses) {
        // The button must switch itself off at once, before the brush has arrived, so the check
        // comes ahead of the frames that let the brush fly in.
        level->DustBtn();
        EXPECT_FALSE(toolOn("NailDustBtn"));
        frames(40);
        for (const char* tool : {"NailDustBrush", "HandDustBrush"}) {
            const bool here = p.comes && std::string(tool) == p.comes;
            if (!here) continue;
            EXPECT_NEAR(obj(tool).position().x, point.x, 1e-4f) << tool;
            EXPECT_NEAR(obj(tool).position().y, point.y, 1e-4f) << tool;
            EXPECT_NE(obj(tool).get<drag1>(), nullptr)
                << tool << " is draggable once it has arrived";
        }
        // Stands in for finishing the brush's work: the drag is taken away and the button switched
        // on again, so that the next press starts from a usable button. In later rounds the nail
        // brush has no drag left, which removeDrag accepts.
        shell::removeDrag(&obj("NailDustBrush"));
        shell::setButton(&obj("NailDustBtn"), true);
    }
    // The third press is counted although it brings no tool, and the hand brush is still where the
    // second press put it.
    EXPECT_EQ(level->countingForDustValue(), 3);
    EXPECT_EQ(obj("HandDustBrush").position().x, 1.87f) << "a third press brings nothing";
}

// A target at alpha 1 takes 15 fading contacts and the 16th finishes it; one
// at alpha 0 still fades once (to -0.07) and finishes at the next contact.
TEST_F(CleaningTest, FadeCountsOfTheContactRules) {
    // The touched object and the fading sprite are separate fields because they can differ:
    // touching RedSpot3 fades RedSpotArt3. With a step of 0.07, alpha 1 is still 0.02 after 14
    // contacts and about -0.05 after 15, and only the contact that finds it below zero finishes
    // the target.
    struct Case {
        const char* tool;
        const char* target;
        const char* faded;  // the sprite that fades
        float start;
        int fading;  // contacts that only fade
    } cases[] = {
        {"NailDustBrushChild", "dustOnNail1", "dustOnNail1", 1, 15},
        {"NailDustBrushChild", "dustOnNail1", "dustOnNail1", 0, 1},
        {"NailPolishRemoverChild", "Polish2", "Polish2", 1, 15},
        {"NailPolishRemoverChild", "Polish2", "Polish2", 0, 1},
        {"NailShinerChild", "RedSpot3", "RedSpotArt3", 1, 15},
        {"NailShinerChild", "RedSpot3", "RedSpotArt3", 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        load();
        // The remover pad starts inactive, so it is switched on by hand for the polish cases.
        obj("PolishRemover").setActive(true);
        sprite(c.faded).color.a = c.start;
        for (int i = 0; i < c.fading; ++i) contact(c.tool, c.target);
        EXPECT_LT(alpha(c.faded), 0) << c.target << " from " << c.start;
        // The handler writes "elses" when a contact finishes a target, so zero lines here means
        // that the contacts so far have only faded it.
        EXPECT_EQ(count("elses"), 0)
            << c.target << " is not finished after " << c.fading << " contacts";
        EXPECT_TRUE(obj(c.target).get<TriggerArea>()->enabled());
        contact(c.tool, c.target);
        EXPECT_EQ(count("elses"), 1) << c.target << " is finished at contact " << c.fading + 1;
        EXPECT_FALSE(obj(c.target).get<TriggerArea>()->enabled())
            << "a finished target is never counted again";
        // The extra contact goes straight to the handler, past the disabled area, and must still
        // leave the alpha as it was.
        const float before = alpha(c.faded);
        contact(c.tool, c.target);
        EXPECT_EQ(alpha(c.faded), before);
    }
}

TEST_F(CleaningTest, EachCountingStepEndsAtItsFifthTargetAndLeavesTheCountAtZero) {
    load();
    obj("PolishRemover").setActive(true);
    GameManager& gm = GameManager::Instance();
    // Polish: the fifth finished nail ends the step.
    for (int k = 1; k <= 5; ++k) {
        // An alpha just below zero skips the 15 fading contacts: the next contact finishes this
        // nail at once.
        sprite("Polish" + std::to_string(k)).color.a = -0.01f;
        contact("NailPolishRemoverChild", "Polish" + std::to_string(k));
        // The count runs 1, 2, 3, 4 and then 0. The steps share this one counter, so a step that
        // left it at 5 would make the next one end at the wrong target.
        EXPECT_EQ(gm.count, k < 5 ? k : 0) << "polish " << k;
        EXPECT_EQ(sprite("Arrow1" + std::to_string(k)).image.empty(), true)
            << "its hint goes with it";
    }
    frames(40);
    EXPECT_TRUE(toolOn("NailCutterBtn"));
    // Roots: the first four only fall; the fifth ends the cutting.
    level->CallOFNailCutter();
    frames(40);
    for (int k = 1; k <= 5; ++k) {
        contact("NailCutterChild", "finger" + std::to_string(k));
        EXPECT_EQ(gm.count, k < 5 ? k : 0) << "root " << k;
        // The first four cut roots are given gravity and the cutter stays draggable. The fifth cut
        // takes the drag away and removes the pieces, so neither is checked for k = 5.
        if (k < 5) EXPECT_EQ(obj("finger" + std::to_string(k)).get<RigidBody>()->gravityScale, 1);
        if (k < 5) EXPECT_NE(obj("NailCutter").get<drag1>(), nullptr);
    }
    EXPECT_EQ(obj("NailCutter").get<drag1>(), nullptr);
    EXPECT_EQ(world->find("finger1"), nullptr) << "the cut pieces are removed";
    frames(40);
    EXPECT_TRUE(toolOn("NailShinerBtn"));
    // One praise for the polish and one for the cutting.
    EXPECT_EQ(praises(), 2);
}

TEST_F(CleaningTest, TheRemoverBottlePoursOnlyOnThePad) {
    load();
    level->PolishRemoverFunc();
    frames(40);
    ASSERT_NE(obj("remover").get<drag1>(), nullptr);
    obj("remover").get<colider1>()->onContactBegin(obj("dustOnNail1"));
    EXPECT_NE(obj("remover").get<drag1>(), nullptr) << "anything but the pad does nothing";
    obj("remover").get<colider1>()->onContactBegin(obj("NailPolishRemoverChild"));
    EXPECT_EQ(obj("remover").get<drag1>(), nullptr);
    // Waits 4.5 s, long enough for the pour and for the bottle to leave to the right, before the
    // pad must be draggable.
    frames(60 * 4 + 30);
    EXPECT_NE(obj("PolishRemover").get<drag1>(), nullptr)
        << "the pad is offered once the bottle has left";
    EXPECT_GT(obj("remover").position().x, 5.25f);
}

// --- dragging ----------------------------------------------------------------------------

TEST_F(CleaningTest, TargetAreasAreStrict) {
    // Points come in pairs on and just inside a border, because a point exactly on it is outside.
    // For example x = 1.44 is not in the washing area while 1.4399 is, and x = 1.23 is not in the
    // mixing area while 1.2299 is. The two areas overlap: (0, -2) lies in both.
    struct Case {
        Vec3 p;
        bool washing, mixing;
    } cases[] = {
        {{0, 0, 0}, true, false},        {{-1.05f, 0, 0}, false, false},
        {{1.44f, 0, 0}, false, false},   {{1.4399f, 0.8999f, 0}, true, false},
        {{0, 0.9f, 0}, false, false},    {{0, -2.16f, 0}, false, true},
        {{0, -2, 0}, true, true},        {{1.23f, -2, 0}, true, false},
        {{1.2299f, -2, 0}, true, true},  {{-1.46f, -2, 0}, false, false},
        {{0, -0.99f, 0}, true, false},   {{0, -2.89f, 0}, false, false},
        {{0, -2.8899f, 0}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleaning::inWashingArea(c.p), c.washing) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(cleaning::inMixingArea(c.p), c.mixing) << c.p.x << ", " << c.p.y;
    }
}

TEST_F(CleaningTest, SpoonKeepsToItsStripAndTheHundredAndSecondNotificationCompletes) {
    // The strip runs from 0.15 to 0.96 in x and from -1.72 to -1.7 in y, with z forced to 0. So
    // (0, 0, 3) becomes (0.15, -1.7, 0), (5, -5, 0) becomes (0.96, -1.72, 0), and a point already
    // inside is unchanged.
    struct Clamp {
        Vec3 in, out;
    } clamps[] = {{{0, 0, 3}, {0.15f, -1.7f, 0}},
                  {{5, -5, 0}, {0.96f, -1.72f, 0}},
                  {{0.5f, -1.71f, 0}, {0.5f, -1.71f, 0}}};
    for (const Clamp& c : clamps) {
        const Vec3 got = drag1::clampSpoon(c.in);
        EXPECT_EQ(got.x, c.out.x);
        EXPECT_EQ(got.y, c.out.y);
        EXPECT_EQ(got.z, 0);
    }

    load();
    // Switches to the stirring background by hand instead of playing the steps that lead up to it.
    obj("bg1").setActive(false);
    obj("bg2").setActive(true);
    drag1& d = grab("Spoon");
    const Vec3 home = obj("Spoon").position();
    d.onPointerDown(at(home));
    EXPECT_TRUE(obj("Layer2").get("Animator")->enabled());
    // The handlers are called directly, so the number of notifications is exact. Reaching full
    // alpha does not finish the step by itself; the spoon stays draggable until the next
    // notification.
    for (int i = 1; i <= 101; ++i) d.onPointerDrag(at({0.5f, -1.71f, 0}));
    EXPECT_GE(alpha("Layer2"), 1) << "100 additions of 0.01 stay below 1; the 101st reaches it";
    EXPECT_NE(obj("Spoon").get<drag1>(), nullptr);
    EXPECT_EQ(sprite("Spoon").order, 2);
    // Completion removes the drag1 that d refers to, so d must not be used after this call.
    d.onPointerDrag(at({0.5f, -1.71f, 0}));
    EXPECT_EQ(obj("Spoon").get<drag1>(), nullptr)
        << "the 102nd notification completes the stirring";
    EXPECT_EQ(sprite("Spoon").order, 15);
    EXPECT_FALSE(obj("Layer2").get("Animator")->enabled());
}

TEST_F(CleaningTest, TowelAndShowerChangeTheDropsAndHairsStepByStep) {
    load();
    GameObject& drops = obj("Alldrops");
    // The towel: drops at 1 are at 0 or below after 101 notifications; the 102nd completes.
    for (GameObject* d : drops.children()) d->get<Sprite>()->color.a = 1;
    drag1& towel = grab("Towel");
    towel.onPointerDown(at(obj("Towel").position()));
    // The point (0, -0.3) lies inside the washing area, where the towel works. Each notification
    // takes about 0.01 off the drops, so 101 of them are needed to be sure of passing zero despite
    // float rounding.
    for (int i = 0; i < 101; ++i) towel.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_LE(drops.child(0)->get<Sprite>()->color.a, 0);
    EXPECT_EQ(drops.child(3)->get<Sprite>()->color.a, drops.child(0)->get<Sprite>()->color.a)
        << "drops are equalised";
    EXPECT_NE(obj("Towel").get<drag1>(), nullptr);
    towel.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_EQ(obj("Towel").get<drag1>(), nullptr);
    // On completion the towel is put back to its resting place, which is checked in its parent's
    // space.
    EXPECT_EQ(obj("Towel").localPosition().x, 2.8721f);
    EXPECT_EQ(praises(), 1);

    // The shower: nothing while p1 is false or outside the washing area.
    for (GameObject* d : drops.children()) d->get<Sprite>()->color.a = 0;
    drag1& shower = grab("Shower");
    shower.onPointerDown(at(obj("Shower").position()));
    shower.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_EQ(alpha("Hairs"), 1);
    EXPECT_FALSE(obj("PassButton").activeSelf());
    // The shower works only with p1 set, and the next drag at x = 3 shows that the flag is not
    // enough outside the washing area.
    GameManager::Instance().p1 = true;
    shower.onPointerDrag(at({3, -0.3f, 0}));
    EXPECT_EQ(alpha("Hairs"), 1);
    // Hairs lose 0.05 per notification, so 19 leave about 0.05 and the 20th brings them to 0. The
    // drops gain 0.01 each time, which makes 0.2 after the same 20. The tolerances allow for float
    // rounding.
    for (int i = 0; i < 19; ++i) shower.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_GT(alpha("Hairs"), 0);
    shower.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_LE(alpha("Hairs"), 0.0001f) << "hairs at 1 are gone after 20 shower notifications";
    EXPECT_NEAR(drops.child(0)->get<Sprite>()->color.a, 0.2f, 1e-4f);
    EXPECT_TRUE(obj("PassButton").activeSelf());
}

// Issue 13: the stars that the end of the cutting puts on the cutter's five
// arrows never showed: the arrows were removed with the roots they point at.
TEST_F(CleaningTest, TheCuttingsRewardStarsShowWhereItsArrowsPointedIssue13) {
    // Replaces the world from SetUp() before load(), because this test needs the roots really to
    // move after the cut.
    world = test::makeGameWorld(true);  // the cut roots fall
    load();
    level->CallOFNailCutter();
    frames(40);
    drag1& cutter = grab("NailCutter");
    cutter.onPointerDown(at(obj("NailCutter").position()));  // shows the five arrows
    // The positions are noted while the arrows are shown and the roots still in place; they are
    // what the stars are compared with after the roots have fallen.
    std::vector<Vec3> pointed;
    for (int k = 1; k <= 5; ++k) pointed.push_back(obj("Arrow2" + std::to_string(k)).position());
    for (int k = 1; k <= 5; ++k) {
        contact("NailCutterChild", "finger" + std::to_string(k));
        // The fifth arrow is left out because the fifth cut ends the step and turns the arrows
        // into stars, so its image is not empty.
        if (k < 5)
            EXPECT_TRUE(sprite("Arrow2" + std::to_string(k)).image.empty())
                << "a cut root's arrow goes";
        frames(20);  // it falls
    }
    frames(2);
    // The star picture is taken from the cutter's own Hand field rather than written out here, and
    // must not be empty or the comparison below would prove nothing.
    const std::string star = obj("NailCutterChild").get<colider1>()->Hand.path;
    ASSERT_FALSE(star.empty());
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        GameObject* arrow = world->find("Arrow2" + std::to_string(k));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->get<Sprite>()->image.path, star);
        EXPECT_GE(arrow->get<Sprite>()->color.a, 1.0f);
        EXPECT_NEAR(arrow->position().x, pointed[std::size_t(k - 1)].x, 1e-3f);
        EXPECT_NEAR(arrow->position().y, pointed[std::size_t(k - 1)].y, 1e-3f);
    }
}

// Issue 13: every hint points where its tool works. The nail tools' arrows
// floated half a unit above their targets (the cutter's over the nail, the
// root below it): a tool held with its working point on an arrow's tip
// touched nothing.
TEST_F(CleaningTest, ANailToolHeldOnEachArrowsTipWorksThereIssue13) {
    // Contacts come from physics here, not from contact(): the tool is moved, frames run, and
    // worked(k) looks for the visible effect on target k.
    struct Case {
        const char* tool;
        const char* trigger;
        const char* arrows;  // "Arrow" + this + k
        std::function<bool(int)> worked;
    };
    const Case cases[] = {
        {"PolishRemover", "NailPolishRemoverChild", "Arrow1",
         [this](int k) { return alpha("Polish" + std::to_string(k)) < 1; }},
        {"NailCutter", "NailCutterChild", "Arrow2",
         // a cut root's arrow is cleared (the fifth cut turns them all into stars)
         [this](int k) {
             // Any image other than the hint arrow counts as worked, which covers both an empty
             // image after cuts one to four and the star after the fifth.
             return sprite("Arrow2" + std::to_string(k)).image.path != "sprites/ui/hint_arrow.png";
         }},
        {"NailShiner", "NailShinerChild", "Arrow3",
         [this](int k) { return alpha("RedSpotArt" + std::to_string(k)) < 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Every tool gets its own world, so the effects of the one before cannot be taken for its
        // own.
        world = test::makeGameWorld(true);
        load();
        GameObject& tool = obj(c.tool);
        tool.setActive(true);
        const TriggerArea* area = obj(c.trigger).get<TriggerArea>();
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            // Its working point (the trigger's centre) on the arrow's tip, from away.
            tool.setPosition({9, 9, 0});
            // Frames run while the tool is far away so that its last contact ends; coming back to
            // the tip then begins a new one.
            frames(3);
            const Vec3 tip = obj(c.arrows + std::to_string(k)).position();
            // The working point moves with the tool, so it is read after the move away. If it were
            // at (9, 8.5) and the tip at (1, 2), the tool would shift by (-8, -6.5), from (9, 9)
            // to (1, 2.5), which puts the working point on the tip.
            const Vec3 work = area->worldCentre();
            tool.setPosition(tool.position() + (tip - work));
            frames(3);
            EXPECT_TRUE(c.worked(k));
        }
    }
}

// Issue 13: the hint over the shower and the towel stayed on the middle
// fingertip, outside the area where they work; held there, nothing happened.
TEST_F(CleaningTest, TheShowerAndTowelHintsPointWhereTheyWorkIssue13) {
    load();
    GameObject& drops = obj("Alldrops");
    GameObject& marker = obj("indication");
    GameManager::Instance().p1 = true;  // the shower is handed over
    for (const char* tool : {"Shower", "Towel"}) {
        SCOPED_TRACE(tool);
        // A brush before them left the marker on the middle fingertip.
        drag1& brush = grab("NailDustBrush");
        brush.onPointerDown(at(obj("NailDustBrush").position()));
        brush.onPointerUp(at(obj("NailDustBrush").position()));
        // The shower raises the drops' alpha and the towel lowers it. Starting at 0.5 and 1 leaves
        // each of them room to make a visible change.
        const float before = tool == std::string("Shower") ? 0.5f : 1.0f;
        for (GameObject* d : drops.children()) d->get<Sprite>()->color.a = before;
        drag1& d = grab(tool);
        d.onPointerDown(
            at(obj(tool).position()));  // held by its own point: it goes where the finger goes
        // Read after the press, because pressing the tool is what moves the marker to its place.
        const Vec3 tip = marker.position();
        EXPECT_TRUE(cleaning::inWashingArea(tip))
            << "the arrow's tip at " << tip.x << ", " << tip.y;
        // The arrow points down at the middle of the area: held on the tip or
        // anywhere below it down to there, the tool works.
        for (float below : {0.0f, 0.3f}) {
            // The alpha is read again before each drag, and a change in either direction counts,
            // so one check serves both tools.
            const float a = drops.child(0)->get<Sprite>()->color.a;
            d.onPointerDrag(at({tip.x, tip.y - below, 0}));
            EXPECT_NE(drops.child(0)->get<Sprite>()->color.a, a) << below << " below the tip";
        }
        d.onPointerUp(at(tip));
    }
}

// A bottle is locked in on the first drag notification over the bowl; the
// pending release neither puts it back nor changes its order.
TEST_F(CleaningTest, LockInIgnoresThePendingRelease) {
    load();
    level->CallForNailPolishRemverBtn();
    frames(2);
    ASSERT_NE(obj("botle1").get<drag1>(), nullptr);
    // This test sends real pointer input instead of calling the drag handlers, since it is about a
    // release that arrives after the drag has been removed. World points are turned into screen
    // pixels through the camera.
    const Camera& cam = *world->mainCamera();
    const PixelRect view = world->input().view();
    Input& in = world->input();
    const Vec3 home = obj("botle1").position();
    in.pointerDown(Input::kMouse, cam.worldToScreen(home, view));
    frames(1);
    EXPECT_EQ(sprite("botle1").order, 60);
    EXPECT_EQ(obj("lid1").parent(), world->find("Scene1")) << "the lid flies off";
    // The point (0.3, -1.5) lies inside the mixing area, so the first move there already locks the
    // bottle in and takes its drag away while the pointer is still down.
    in.pointerMove(Input::kMouse, cam.worldToScreen({0.3f, -1.5f, 0}, view));
    frames(1);
    EXPECT_EQ(obj("botle1").get<drag1>(), nullptr);
    // Noted before the release; the tolerance of 0.05 below leaves room for the pour's movement
    // during one frame.
    const Vec3 locked = obj("botle1").position();
    in.pointerUp(Input::kMouse, cam.worldToScreen({0.3f, -1.5f, 0}, view));
    frames(1);
    EXPECT_EQ(sprite("botle1").order, 15);
    EXPECT_NE(obj("botle1").position().x, home.x);
    EXPECT_NEAR(obj("botle1").position().x, locked.x, 0.05f)
        << "the pour goes on from where it was locked";
    EXPECT_GT(obj("botle1").rotation().z, 0) << "it tips over the bowl";
}

TEST_F(CleaningTest, ABottleOnTheBorderGoesHomeAtRelease) {
    load();
    level->CallForNailPolishRemverBtn();
    frames(2);
    drag1& d = grab("botle1");
    const Vec3 home = obj("botle1").position();
    d.onPointerDown(at(home));
    // x = 1.23 is exactly on the mixing area's border and so outside it: the bottle is not locked
    // in and the release sends it home.
    d.onPointerDrag(at({1.23f, -2, 0}));
    EXPECT_NE(obj("botle1").get<drag1>(), nullptr);
    d.onPointerUp(at({1.23f, -2, 0}));
    EXPECT_EQ(obj("botle1").position().x, home.x);
    EXPECT_EQ(obj("botle1").position().y, home.y);
    EXPECT_EQ(sprite("botle1").order, 15);
}

// --- mixing game 2 -----------------------------------------------------------------------

TEST_F(CleaningTest, FlowersHopToPointsInTheTiltedBowlsSpaceAndStayBehind) {
    load();
    obj("bg1").setActive(false);
    obj("bg3").setActive(true);
    level->bowlrotation();
    // The pour takes 1 s; the last hop starts 0.5 s later and takes 0.5 s.
    frames(60 + 59);
    GameObject& bowl = obj("bowlFlower");
    // The target is given in the bowl's space and converted now, after the pour has tilted the
    // bowl and before it leaves. Taken earlier or later, the same local point would give another
    // world position.
    const Vec3 expected = bowl.toWorld({-2.26f, 1.17f, 0});
    EXPECT_EQ(obj("flower1").parent(), &bowl);
    // The last hop ends at 2 s, which is frame 120. At frame 119 the flower still belongs to the
    // bowl, and three more frames take it safely past the end.
    frames(3);
    EXPECT_EQ(obj("flower1").parent(), nullptr) << "detached after the last hop";
    EXPECT_NEAR(obj("flower1").position().x, expected.x, 1e-3f);
    EXPECT_NEAR(obj("flower1").position().y, expected.y, 1e-3f);
    EXPECT_EQ(sprite("flower1").order, 2);
    EXPECT_EQ(obj("flower5").parent(), &bowl) << "the fifth flower leaves with the bowl";
    // Three seconds later the bowl has moved on, and a flower still attached to it would have
    // moved too.
    frames(60 * 3);
    EXPECT_NEAR(obj("flower1").position().x, expected.x, 1e-3f);
}

TEST_F(CleaningTest, GrindingEndsOnItsHundredAndSecondPass) {
    load();
    obj("bg1").setActive(false);
    obj("bg3").setActive(true);
    level->bowlrotation();
    // Waits for the first grinding pass, for at most 480 frames or 8 s, so that a grinding that
    // does not start fails the test instead of hanging it.
    for (int i = 0; i < 60 * 8 && count("caling") == 0; ++i) frames(1);
    ASSERT_EQ(count("caling"), 1);
    // A pass runs once per frame and writes one "caling" line, so 100 more frames make 101 passes.
    // The next frame brings the 102nd, which ends the grinding.
    for (int i = 0; i < 100; ++i) frames(1);
    EXPECT_EQ(count("caling"), 101);
    EXPECT_EQ(count("coroutnig"), 0);
    frames(1);
    EXPECT_EQ(count("caling"), 102);
    EXPECT_EQ(count("coroutnig"), 1);
    EXPECT_LT(alpha("flower2"), 0);
}

// --- washing steps ------------------------------------------------------------------------

TEST_F(CleaningTest, DoneButtonPressesOneToEight) {
    load();
    auto layer = [&](const char* name) { return obj(name).get<EraseMask>(); };
    GameManager& gm = GameManager::Instance();
    // The second cream and the soap start inactive; they are switched on here because the test
    // presses the button without playing the steps that would show them.
    obj("SecondCreamLAyer").setActive(true);
    obj("SoapLayer").setActive(true);
    // Presses 1, 3, 5 and 7 finish a layer and leave its coverage at 0. Presses 2, 4 and 6 fill a
    // layer to coverage 1 for the shower to rinse. The towel is called at 3, 5 and 7, and press 8
    // does not call it again.
    struct Press {
        int n;
        std::function<void()> check;
    } presses[] = {
        {1,
         [&] {
             EXPECT_EQ(layer("DustLayer")->coverage(), 0);
             EXPECT_TRUE(layer("DustLayer")->ignoreTouch);
         }},
        {2,
         [&] {
             EXPECT_EQ(layer("FirstCreamLayer")->coverage(), 1);
             EXPECT_EQ(layer("FirstCreamLayer")->paintArgb(), 0u);
             EXPECT_FALSE(layer("FirstCreamLayer")->ignoreTouch);
             EXPECT_EQ(layer("FirstCreamLayer")->objectToFollow.get(), obj("Shower").child(1));
             EXPECT_TRUE(gm.p1);
         }},
        {3,
         [&] {
             EXPECT_FALSE(gm.p1);
             EXPECT_EQ(layer("FirstCreamLayer")->coverage(), 0);
             EXPECT_FALSE(obj("DustLayer").activeSelf());
             EXPECT_EQ(alpha("Hairs"), 0);
             EXPECT_EQ(alpha("WaterDrop1"), 1);
             EXPECT_EQ(count("callForTowel1"), 1);
         }},
        {4,
         [&] {
             EXPECT_EQ(layer("SecondCreamLAyer")->coverage(), 1);
             EXPECT_EQ(count("maskiing copplete"), 1);
             EXPECT_EQ(layer("SecondCreamLAyer")->objectToFollow.get(), obj("Shower").child(1));
         }},
        {5,
         [&] {
             EXPECT_EQ(layer("SecondCreamLAyer")->coverage(), 0);
             EXPECT_TRUE(layer("SecondCreamLAyer")->ignoreTouch);
             EXPECT_EQ(count("callForTowel2"), 1);
         }},
        {6,
         [&] {
             EXPECT_FALSE(gm.p3);
             EXPECT_EQ(layer("SoapLayer")->coverage(), 1);
             EXPECT_TRUE(layer("SoapLayer")->followObject);
             EXPECT_EQ(layer("SoapLayer")->objectToFollow.get(), &obj("Shower"));
             // Paint with zero alpha makes the layer transparent wherever the shower passes, so
             // rinsing is painting with nothing.
             EXPECT_EQ(layer("SoapLayer")->paintArgb(), 0x00ffffffu);
             EXPECT_TRUE(gm.p1);
         }},
        {7,
         [&] {
             EXPECT_EQ(layer("SoapLayer")->coverage(), 0);
             EXPECT_EQ(count("callForTowel3"), 1);
         }},
        {8, [&] { EXPECT_EQ(count("callForTowel4"), 0); }},
    };
    for (const Press& p : presses) {
        // Each press hides the button, so it is shown again before the next one.
        obj("PassButton").setActive(true);
        level->ButtonToClearFaceActivity();
        EXPECT_FALSE(obj("PassButton").activeSelf()) << "press " << p.n;
        EXPECT_EQ(level->counterValue(), p.n);
        EXPECT_EQ(praises(), p.n);
        // Waits about 1.3 s before the checks, because several results depend on tools that have
        // to fly in or out first.
        frames(80);  // the tools fly in and out
        p.check();
    }
}

TEST_F(CleaningTest, ThreeTowelPassesOpenCreamThenSoapThenTheEnd) {
    load();
    struct Pass {
        const char* on;  // the button switched on, or nullptr for Next
    } passes[] = {{"BrushForHairRemoveBtn"}, {"SoapBottleBtn"}, {nullptr}};
    for (const Pass& p : passes) {
        level->CallForTowel();
        frames(70);
        ASSERT_NE(obj("Towel").get<drag1>(), nullptr);
        EXPECT_NEAR(obj("Towel").position().x, 2.39f, 1e-4f);
        // Ends the pass by hand in place of wiping: the drag is removed and step1() called, which
        // chooses what opens next from the number of towel calls so far.
        shell::removeDrag(&obj("Towel"));
        level->step1();
        frames(40);
        EXPECT_EQ(toolOn("BrushForHairRemoveBtn"),
                  p.on && std::string(p.on) == "BrushForHairRemoveBtn");
        EXPECT_EQ(toolOn("SoapBottleBtn"), p.on && std::string(p.on) == "SoapBottleBtn");
        EXPECT_EQ(obj("Next").activeSelf(), p.on == nullptr);
        // Both buttons and their animators are switched off again, so that the next round sees
        // only what its own pass has switched on.
        shell::setButton(&obj("BrushForHairRemoveBtn"), false);
        shell::setAnimator(&obj("BrushForHairRemoveBtn"), false);
        shell::setButton(&obj("SoapBottleBtn"), false);
        shell::setAnimator(&obj("SoapBottleBtn"), false);
    }
    EXPECT_EQ(count("ends of scene"), 1);
    // The fourth call still writes its trace line, but no drag is added to the towel afterwards.
    level->CallForTowel();
    EXPECT_EQ(count("callForTowel4"), 1);
    frames(70);
    EXPECT_EQ(obj("Towel").get<drag1>(), nullptr) << "a fourth pass does nothing more";
}

TEST_F(CleaningTest, SoapSpreadingCheckWantsAPressWithBothFlags) {
    struct Case {
        bool press, p2, p3, reacts;
    } cases[] = {{true, true, true, true},
                 {false, true, true, false},
                 {true, false, true, false},
                 {true, true, false, false}};
    for (const Case& c : cases) {
        SetUp();
        load();
        GameManager& gm = GameManager::Instance();
        sprite("drop").color.a = 1;
        gm.p2 = c.p2;
        gm.p3 = c.p3;
        // The press has to be sent before the frame, since the check runs during that frame and
        // needs the press together with p2 and p3.
        if (c.press) world->input().pointerDown(Input::kMouse, {100, 100});
        frames(1);
        EXPECT_EQ(obj("PassButton").activeSelf(), c.reacts);
        EXPECT_EQ(alpha("drop"), c.reacts ? 0 : 1);
        // A reaction clears p2, so the same spreading is not accepted twice; without a reaction
        // the flag keeps its value.
        EXPECT_EQ(gm.p2, c.p2 && !c.reacts);
    }
}

TEST_F(CleaningTest, SoapDropFillsInFifteenStepsAndCompletesOnceIssue5) {
    load();
    level->CallForWashingbyButton();
    frames(40);
    ASSERT_NE(obj("SoapBottle").get<drag1>(), nullptr);
    colider1& tip = *obj("SoapBottleChild").get<colider1>();
    // Fifteen contacts take the drop past full, yet nothing is praised until a later contact finds
    // it full. The five further contacts must then give one praise in total, not one each.
    for (int i = 0; i < 15; ++i) tip.onContactStay(obj("drop"));
    EXPECT_GT(alpha("drop"), 1);
    EXPECT_EQ(praises(), 0);
    // The bottle keeps touching the full drop for a few physics steps while it leaves.
    for (int i = 0; i < 5; ++i) tip.onContactStay(obj("drop"));
    EXPECT_EQ(praises(), 1) << "the completion runs once per fill";
    EXPECT_EQ(obj("SoapBottle").get<drag1>(), nullptr);
    frames(40);
    EXPECT_TRUE(GameManager::Instance().p2);
    EXPECT_TRUE(obj("SoapLayer").activeSelf());
    EXPECT_EQ(obj("SoapLayer").get<EraseMask>()->coverage(), 0) << "the soap starts transparent";
    EXPECT_EQ(alpha("Arrow1"), 1);
    EXPECT_EQ(world->find("Indication")->position().x, 0);
}

TEST_F(CleaningTest, RemovingADragTheObjectNoLongerHasDoesNothingIssue5) {
    load();
    GameObject& brush = obj("NailDustBrush");
    // Covers an object that never had a drag, then two removals in a row with no frame between
    // them, and finally a null pointer. The brush's other components must survive.
    shell::removeDrag(&brush);
    brush.add<drag1>();
    shell::removeDrag(&brush);
    shell::removeDrag(&brush);
    frames(1);
    EXPECT_EQ(brush.get<drag1>(), nullptr);
    EXPECT_NE(brush.get<Sprite>(), nullptr);
    shell::removeDrag(nullptr);
}

TEST_F(CleaningTest, FinalStepUnlocksLevelTwoOnlyWhenLocked) {
    // A missing or zero value becomes 1, and a value already at 1 or above is kept: 5 stays 5, so
    // finishing the level again never lowers saved progress.
    struct Case {
        int before;  // -1: missing
        int after;
    } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {5, 5}};
    for (const Case& c : cases) {
        SetUp();
        if (c.before >= 0) world->prefs().set("level2_saves", c.before);
        load();
        level->FinalStep();
        // The scene change asked for by FinalStep() is checked after one more frame, which gives
        // it time to take effect.
        frames(1);
        EXPECT_EQ(world->prefs().get("level2_saves"), c.after) << c.before;
        EXPECT_EQ(count("finalstep"), 1);
        EXPECT_EQ(world->sceneName(), "SecondSelectionScene");
    }
}

}  // namespace
