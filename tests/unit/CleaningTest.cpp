// SPDX-License-Identifier: MIT
// The cleaning level on the real scene "Scene1": fade counts, the five
// targets of each nail tool, the strict target areas, stirring, drying and
// showering, the done button on each washing step, the towel passes, the
// soap, the flower hops and the lock-in, and its steps as its table plays them.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "cleaning/CleaningContact.h"
#include "cleaning/CleaningDrag.h"
#include "cleaning/CleaningLevel.h"
#include "cleaning/CleaningSteps.h"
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
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "shell/ObjectHelpers.h"
#include "shell/Session.h"

using namespace hs;
using cleaning::CleaningContact;
using cleaning::CleaningDrag;
using cleaning::CleaningLevel;

namespace {

// Each frame in these tests lasts 1/60 s, so a frame count is a time: frames(48) is 0.8 s and
// frames(40) is two thirds of a second. Changing this value would shift every frame count below
// that is matched to a tween's length.
constexpr float kDt = 1.0f / 60;

// Runs the level in a world that moves only when a test asks for a frame, so contacts, drag
// notifications and animations can be counted exactly. A test calls load() first, moves through
// the step table with playTo(), then acts on a tool through its handlers or through world input.
// Results are read from object state and from the lines the level writes to the world's trace.
// Since the trace belongs to the world, its counts start again with each new world.
class CleaningTest : public ::testing::Test {
protected:
    // Some tests also call this by hand, once per case, to start from an untouched world. The
    // assignment destroys the previous world, so pointers and references into it, level included,
    // must not be used until load() has run again.
    void SetUp() override { world = test::makeGameWorld(); }
    /// The level, with the chosen hand `hand`; with `rows`, playing them
    /// instead of its own table.
    void load(int hand = 1, const std::vector<shell::Row>* rows = nullptr) {
        // The hand is stored before the scene loads, so the level already finds it when it starts.
        shell::session(*world).hand = hand;
        // An empty optional means the scene loaded. A failing ASSERT in a helper returns from the
        // helper only, so the calling test still goes on after it.
        ASSERT_EQ(world->loadSceneNow("Scene1"), std::nullopt);
        level = world->find("Scene1")->get<CleaningLevel>();
        ASSERT_NE(level, nullptr);
        // The replacement rows go in before the first frame runs, so the play begins with them and
        // not with the level's own table.
        if (rows) level->runner().use(*rows);
        world->runFrame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kDt);
    }
    // Looks up inactive objects too, which the tests need for things like PassButton that start
    // switched off. A missing name records a failure and yields the limbo object, so the caller
    // still gets a valid reference and the test can continue.
    GameObject& obj(const std::string& name) {
        GameObject* o = world->findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? *o : world->limbo();
    }
    // The object must carry a Sprite: the pointer is dereferenced without a check.
    Sprite& sprite(const std::string& name) { return *obj(name).get<Sprite>(); }
    float alpha(const std::string& name) { return sprite(name).color.a; }
    // Counts trace lines equal to the whole text, not lines that merely contain it. The spelling
    // must match the level's output letter for letter, odd spellings included.
    int count(const std::string& line) const {
        const auto& l = world->trace().lines();
        return int(std::count(l.begin(), l.end(), line));
    }
    // Counts the lines that begin with "@sound task"; rfind with position 0 can match only at the
    // start. Steps passed on the way add to the total, so tests store the number first and compare
    // the difference.
    int praises() const {
        const auto& l = world->trace().lines();
        return int(std::count_if(l.begin(), l.end(), [](const std::string& s) {
            return s.rfind("@sound task", 0) == 0;
        }));
    }
    // Needs a current row, since the pointer is not checked. The text is copied into a string, so
    // a stored result does not change when the runner moves on.
    std::string row() const { return std::string(level->runner().current()->what); }
    void playTo(const char* what) { ASSERT_TRUE(test::playTo(*world, what)) << what; }
    // Returns the object's drag, adding one if the level has not offered the tool yet.
    // ensureStarted() makes a fresh drag ready for pointer calls at once, without a frame in
    // between. This lets a test hold a tool before its step, as with the early shower.
    CleaningDrag& grab(const std::string& name) {
        GameObject& o = obj(name);
        CleaningDrag* d = o.get<CleaningDrag>();
        if (!d) d = &o.add<CleaningDrag>();
        world->ensureStarted(*d);
        return *d;
    }
    // Fills in only the world point and leaves the first two fields zero. Drags driven this way
    // skip the camera conversion that the tests using world input go through.
    static PointerEvent at(Vec3 p) { return PointerEvent{0, 0, p.x, p.y}; }
    // Calls the tool's handler directly instead of moving bodies together, so one call is exactly
    // one contact. The tool named here must be the object that carries the CleaningContact, which
    // for the nail tools is the child and not the tool itself.
    void contact(const std::string& tool, const std::string& target) {
        obj(tool).get<CleaningContact>()->onContactBegin(obj(target));
    }
    // A tool counts as on only if its button can be tapped and its animator runs. A false result
    // therefore means that at least one of the two is off, not necessarily both.
    bool toolOn(const std::string& button) {
        GameObject& b = obj(button);
        return b.get<Button>()->isInteractable() && b.get("Animator")->enabled();
    }
    /// The done button's tap, as its Button calls it.
    void pressDone() {
        // The operation is looked up by its name as a string, so renaming the method breaks this
        // at run time and not at compile time.
        Component& c = *level;
        c.type().op("ButtonToClearFaceActivity")->call(c, 0);
    }

    std::unique_ptr<World> world;
    // Points into the world and does not own the level; load() sets it again for each new world.
    CleaningLevel* level = nullptr;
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
    // Searches the whole world for a drag component: a tool gets one only when its row offers it,
    // so none may exist at the start.
    bool anyDrag = false;
    world->forEach([&](GameObject& o) { anyDrag = anyDrag || o.get<CleaningDrag>(); });
    EXPECT_FALSE(anyDrag);
    EXPECT_FLOAT_EQ(world->mainCamera()->aspect, 1.5f);
    EXPECT_EQ(row(), "nail dust");
    EXPECT_EQ(count("@step 1 1 nail dust"), 1);
}

TEST_F(CleaningTest, TheHandShowsTheChosenHand) {
    const char* images[] = {"sprites/hands/hand_light.png", "sprites/hands/hand_medium.png",
                            "sprites/hands/hand_tan.png", "sprites/hands/hand_deep.png"};
    for (int i = 0; i < 4; ++i) {
        // A new world for each hand, so that no image can be left over from the previous round.
        SetUp();
        load(i);
        EXPECT_EQ(sprite("Hand").image.path, images[i]) << i;
    }
}

// The dust button opens two rows: the first brings the nail brush, the
// second (after the shiner) the hand brush; in between it brings nothing.
TEST_F(CleaningTest, TheDustButtonBringsTheNailBrushFirstAndTheHandBrushLater) {
    load();
    const Vec3 point = cleaning::kBrushPoint;
    struct Visit {
        const char* row;
        const char* comes;
    } visits[] = {{"nail dust", "NailDustBrush"}, {"hand dust", "HandDustBrush"}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.row);
        playTo(v.row);
        EXPECT_TRUE(toolOn("NailDustBtn"));
        ASSERT_TRUE(test::openRow(*world));
        EXPECT_FALSE(toolOn("NailDustBtn"));
        GameObject& tool = obj(v.comes);
        EXPECT_NEAR(tool.position().x, point.x, 1e-4f);
        EXPECT_NEAR(tool.position().y, point.y, 1e-4f);
        EXPECT_NE(tool.get<CleaningDrag>(), nullptr) << "draggable once it has arrived";
        // One side is made a std::string so that the characters are compared; two const char
        // pointers would compare addresses.
        const char* other =
            v.comes == std::string("NailDustBrush") ? "HandDustBrush" : "NailDustBrush";
        EXPECT_EQ(obj(other).get<CleaningDrag>(), nullptr) << other;
        // Another tap, as from the switched-off button, brings nothing more.
        EXPECT_FALSE(level->open("NailDustBtn"));
    }
}

// A target at alpha 1 takes 15 fading contacts and the 16th finishes it; one
// at alpha 0 still fades once (to -0.07) and finishes at the next contact.
TEST_F(CleaningTest, FadeCountsOfTheContactRules) {
    // Each pair of rows starts the same target once opaque and once at alpha 0. A contact first
    // looks whether alpha is already below 0 and fades only if it is not. With steps of 0.07, 14
    // contacts leave 0.02 and the 15th gives -0.05, so the 16th finishes. From 0, which is not
    // below 0, one contact fades to -0.07 and the second finishes.
    struct Case {
        const char* tool;
        const char* target;
        // For the shiner the touched object and the fading sprite differ: the contact is with
        // RedSpot3 while RedSpotArt3 loses alpha.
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
        // The pad starts inactive, so it is switched on by hand for the polish cases.
        obj("PolishRemover").setActive(true);
        sprite(c.faded).color.a = c.start;
        for (int i = 0; i < c.fading; ++i) contact(c.tool, c.target);
        EXPECT_LT(alpha(c.faded), 0) << c.target << " from " << c.start;
        // The line "elses" is written when a target is finished, so its count tells fading
        // contacts from the finishing one.
        EXPECT_EQ(count("elses"), 0)
            << c.target << " is not finished after " << c.fading << " contacts";
        EXPECT_TRUE(obj(c.target).get<TriggerArea>()->enabled());
        contact(c.tool, c.target);
        EXPECT_EQ(count("elses"), 1) << c.target << " is finished at contact " << c.fading + 1;
        EXPECT_FALSE(obj(c.target).get<TriggerArea>()->enabled())
            << "a finished target is never counted again";
        // Even a contact delivered by hand after the finish must leave alpha exactly as it was,
        // which is why the comparison has no tolerance.
        const float before = alpha(c.faded);
        contact(c.tool, c.target);
        EXPECT_EQ(alpha(c.faded), before);
    }
}

TEST_F(CleaningTest, EachNailToolEndsItsStepAtItsFifthTarget) {
    load();
    playTo("polish removal");
    const CleaningContact& remover = *obj("NailPolishRemoverChild").get<CleaningContact>();
    int praised = praises();
    for (int k = 1; k <= 5; ++k) {
        // A value just below 0 makes the next contact the finishing one, which saves 15 fading
        // contacts per nail.
        sprite("Polish" + std::to_string(k)).color.a = -0.01f;
        contact("NailPolishRemoverChild", "Polish" + std::to_string(k));
        EXPECT_EQ(remover.finished(), k);
        // The names run from Arrow11 to Arrow15. They are the pad's own hints and not the object
        // called Arrow1, which other tests read as the marker's arrow.
        EXPECT_EQ(sprite("Arrow1" + std::to_string(k)).image.empty(), true)
            << "its hint goes with it";
        // The runner keeps waiting for the child through four finished targets and stops at the
        // fifth. Praise is checked after the loop, so five targets together may give only one.
        EXPECT_EQ(level->runner().waiting(), k < 5) << "polish " << k;
    }
    EXPECT_EQ(praises(), praised + 1);
    frames(40);
    EXPECT_EQ(row(), "nail cutting");
    EXPECT_TRUE(toolOn("NailCutterBtn")) << "once the pad has left";
    // Roots: the first four only fall; the fifth ends the cutting.
    ASSERT_TRUE(test::openRow(*world));
    for (int k = 1; k <= 5; ++k) {
        contact("NailCutterChild", "finger" + std::to_string(k));
        // The fifth root is left out here because that contact ends the step, and the tool's drag
        // is removed with it.
        if (k < 5) EXPECT_EQ(obj("finger" + std::to_string(k)).get<RigidBody>()->gravityScale, 1);
        if (k < 5) EXPECT_NE(obj("NailCutter").get<CleaningDrag>(), nullptr);
    }
    EXPECT_EQ(obj("NailCutter").get<CleaningDrag>(), nullptr);
    EXPECT_EQ(world->find("finger1"), nullptr) << "the cut pieces are removed";
    frames(40);
    EXPECT_TRUE(toolOn("NailShinerBtn"));
    EXPECT_EQ(praises(), praised + 2);
}

TEST_F(CleaningTest, TheRemoverBottlePoursOnlyOnThePad) {
    load();
    playTo("remover bottle");
    EXPECT_TRUE(obj("PolishRemover").activeSelf()) << "the pad waits for it";
    ASSERT_NE(obj("remover").get<CleaningDrag>(), nullptr);
    obj("remover").get<CleaningContact>()->onContactBegin(obj("dustOnNail1"));
    EXPECT_NE(obj("remover").get<CleaningDrag>(), nullptr) << "anything but the pad does nothing";
    obj("remover").get<CleaningContact>()->onContactBegin(obj("NailPolishRemoverChild"));
    EXPECT_EQ(obj("remover").get<CleaningDrag>(), nullptr);
    // 270 frames, or 4.5 s, cover the pour and the bottle's way out. The pad becomes draggable
    // only after that, so the two are not offered together.
    frames(60 * 4 + 30);
    EXPECT_NE(obj("PolishRemover").get<CleaningDrag>(), nullptr)
        << "the pad is offered once the bottle has left";
    EXPECT_GT(obj("remover").position().x, 5.25f);
}

// Reordering the table reorders the play: with the shining before the
// cutting, the shiner's button lights after the polish, and the cutter's
// once the spots are gone.
TEST_F(CleaningTest, ATableInAnotherOrderPlaysInThatOrder) {
    // The swap is done on a copy, so the level's own table stays as it is for the other tests.
    std::vector<shell::Row> rows(cleaning::steps().begin(), cleaning::steps().end());
    // Finds a row by its text and returns an iterator, so that rows can be swapped in place. Both
    // names must exist in the table, because iter_swap on the end iterator would be undefined.
    auto at = [&](const char* what) {
        return std::find_if(rows.begin(), rows.end(),
                            [&](const auto& r) { return r.what == what; });
    };
    std::iter_swap(at("nail cutting"), at("nail shining"));
    load(1, &rows);
    playTo("polish removal");
    ASSERT_TRUE(test::doRow(*world));
    EXPECT_EQ(row(), "nail shining");
    EXPECT_TRUE(toolOn("NailShinerBtn"));
    EXPECT_FALSE(toolOn("NailCutterBtn"));
    ASSERT_TRUE(test::openRow(*world));
    EXPECT_NE(obj("NailShiner").get<CleaningDrag>(), nullptr);
    for (int k = 1; k <= 5; ++k) {
        // As with the polish, an alpha just below 0 lets a single contact finish each spot.
        sprite("RedSpotArt" + std::to_string(k)).color.a = -0.01f;
        contact("NailShinerChild", "RedSpot" + std::to_string(k));
    }
    ASSERT_TRUE(test::untilReady(*world));
    EXPECT_EQ(row(), "nail cutting");
    EXPECT_TRUE(toolOn("NailCutterBtn"));
    // The last number in the trace line is the row's place in the table being played. After the
    // swap the shining stands ninth and the cutting tenth, so the number follows the order and not
    // the name.
    EXPECT_EQ(count("@step 1 9 nail shining"), 1);
    EXPECT_EQ(count("@step 1 10 nail cutting"), 1);
    ASSERT_TRUE(test::doRow(*world));
    EXPECT_EQ(row(), "hand dust") << "and on as before";
}

// --- dragging ----------------------------------------------------------------------------

TEST_F(CleaningTest, TargetAreasAreStrict) {
    // The points sit on the borders and just inside them. For washing, x must lie between -1.05
    // and 1.44 and y below 0.9. For mixing, x must lie between -1.46 and 1.23 and y between -2.89
    // and -0.99. A point on a border is outside: 1.23 fails for mixing while 1.2299 passes. The
    // areas overlap, so (0, -2) is in both.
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
    // The spoon's x is held to 0.15 through 0.96, its y to -1.72 through -1.7, and z becomes 0. So
    // (0, 0, 3) turns into (0.15, -1.7, 0), and (5, -5, 0) into (0.96, -1.72, 0). A point already
    // inside the strip comes back unchanged, so the comparisons can be exact.
    struct Clamp {
        Vec3 in, out;
    } clamps[] = {{{0, 0, 3}, {0.15f, -1.7f, 0}},
                  {{5, -5, 0}, {0.96f, -1.72f, 0}},
                  {{0.5f, -1.71f, 0}, {0.5f, -1.71f, 0}}};
    for (const Clamp& c : clamps) {
        const Vec3 got = CleaningDrag::clampSpoon(c.in);
        EXPECT_EQ(got.x, c.out.x);
        EXPECT_EQ(got.y, c.out.y);
        EXPECT_EQ(got.z, 0);
    }

    load();
    playTo("mixing 1: stirring");
    CleaningDrag& d = *obj("Spoon").get<CleaningDrag>();
    const Vec3 home = obj("Spoon").position();
    d.onPointerDown(at(home));
    EXPECT_TRUE(obj("Layer2").get("Animator")->enabled());
    // The drag counts notifications and not distance, so 101 calls at one and the same point fill
    // the layer.
    for (int i = 1; i <= 101; ++i) d.onPointerDrag(at({0.5f, -1.71f, 0}));
    EXPECT_GE(alpha("Layer2"), 1) << "100 additions of 0.01 stay below 1; the 101st reaches it";
    EXPECT_NE(obj("Spoon").get<CleaningDrag>(), nullptr);
    EXPECT_EQ(sprite("Spoon").order, 2);
    // A notification looks at the alpha left by the one before it. The 101st brings the layer to
    // 1, and only the next one sees that and ends the stirring. The spoon, drawn at order 2 while
    // it stirs, then returns to order 15.
    d.onPointerDrag(at({0.5f, -1.71f, 0}));
    EXPECT_EQ(obj("Spoon").get<CleaningDrag>(), nullptr)
        << "the 102nd notification completes the stirring";
    EXPECT_EQ(sprite("Spoon").order, 15);
    EXPECT_FALSE(obj("Layer2").get("Animator")->enabled());
    ASSERT_TRUE(test::untilReady(*world));
    EXPECT_EQ(row(), "remover bottle") << "once the spoon has left";
}

TEST_F(CleaningTest, ShowerAndTowelChangeTheDropsAndHairsStepByStep) {
    load();
    GameObject& drops = obj("Alldrops");
    // The shower works only on its own step, and inside the washing area.
    CleaningDrag& early = grab("Shower");
    early.onPointerDown(at(obj("Shower").position()));
    early.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_EQ(alpha("Hairs"), 1) << "before its step";
    EXPECT_FALSE(obj("PassButton").activeSelf());
    early.onPointerUp(at({0, -0.3f, 0}));
    // The drag added by hand is taken off again, so that the one used below is the one the level
    // offers on the shower's own step.
    shell::removeDrag(&obj("Shower"));
    frames(1);

    playTo("shower");
    // The drops start from 0 so that their gain can be read directly: 20 notifications inside the
    // area add 0.01 each and give 0.2. The hairs lose 0.05 each time, so 19 leave about 0.05 and
    // the 20th takes the rest. The notification at x = 3 lies outside and must count for neither.
    for (GameObject* d : drops.children()) d->get<Sprite>()->color.a = 0;
    CleaningDrag& shower = *obj("Shower").get<CleaningDrag>();
    shower.onPointerDown(at(obj("Shower").position()));
    shower.onPointerDrag(at({3, -0.3f, 0}));
    EXPECT_EQ(alpha("Hairs"), 1) << "outside the washing area";
    for (int i = 0; i < 19; ++i) shower.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_GT(alpha("Hairs"), 0);
    shower.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_LE(alpha("Hairs"), 0.0001f) << "hairs at 1 are gone after 20 shower notifications";
    EXPECT_NEAR(drops.child(0)->get<Sprite>()->color.a, 0.2f, 1e-4f);
    EXPECT_TRUE(obj("PassButton").activeSelf());
    shower.onPointerUp(at({0, -0.3f, 0}));

    // The towel: drops at 1 are at 0 or below after 101 notifications; the 102nd completes.
    int praised = praises();
    pressDone();
    ASSERT_TRUE(test::untilReady(*world));
    ASSERT_EQ(row(), "towel");
    // The drops are made fully opaque so that the number of towel notifications is known. Each
    // takes 0.01 away, and the one after alpha has reached 0 or less completes the drying.
    for (GameObject* d : drops.children()) d->get<Sprite>()->color.a = 1;
    CleaningDrag& towel = *obj("Towel").get<CleaningDrag>();
    towel.onPointerDown(at(obj("Towel").position()));
    for (int i = 0; i < 101; ++i) towel.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_LE(drops.child(0)->get<Sprite>()->color.a, 0);
    // Compared exactly: the towel gives the drops one common alpha and does not lower each from
    // its own value.
    EXPECT_EQ(drops.child(3)->get<Sprite>()->color.a, drops.child(0)->get<Sprite>()->color.a)
        << "drops are equalised";
    EXPECT_NE(obj("Towel").get<CleaningDrag>(), nullptr);
    towel.onPointerDrag(at({0, -0.3f, 0}));
    EXPECT_EQ(obj("Towel").get<CleaningDrag>(), nullptr);
    EXPECT_NEAR(obj("Towel").localPosition().x, 2.8721f, 1e-4f);
    EXPECT_EQ(praises(), praised + 2) << "the shower's and the towel's";
}

// Issue 13: the stars that the end of the cutting puts on the cutter's five
// arrows never showed: the arrows were removed with the roots they point at.
TEST_F(CleaningTest, TheCuttingsRewardStarsShowWhereItsArrowsPointedIssue13) {
    // Replaces the world from SetUp(), so it must come before load(); anything loaded earlier
    // would be lost.
    world = test::makeGameWorld(true);  // the cut roots fall
    load();
    playTo("nail cutting");
    ASSERT_TRUE(test::openRow(*world));
    CleaningDrag& cutter = grab("NailCutter");
    cutter.onPointerDown(at(obj("NailCutter").position()));  // shows the five arrows
    // The positions are noted before the first cut, while each arrow still points at its root.
    // Later they serve as the places where the stars must appear.
    std::vector<Vec3> pointed;
    for (int k = 1; k <= 5; ++k) pointed.push_back(obj("Arrow2" + std::to_string(k)).position());
    for (int k = 1; k <= 5; ++k) {
        contact("NailCutterChild", "finger" + std::to_string(k));
        // The fifth cut is skipped because it gives all five arrows the star image, so that arrow
        // is not empty afterwards.
        if (k < 5)
            EXPECT_TRUE(sprite("Arrow2" + std::to_string(k)).image.empty())
                << "a cut root's arrow goes";
        frames(20);  // it falls
    }
    frames(2);
    // The expected image is read from the tool's own reward field, so a change of the star picture
    // in the scene needs no change here.
    const std::string star = obj("NailCutterChild").get<CleaningContact>()->reward.path;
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
    // The worked functions capture the fixture and look objects up by name when called. That
    // matters because the loop below replaces the world for each tool, after this table has been
    // built; stored object pointers would no longer be valid.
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
             return sprite("Arrow2" + std::to_string(k)).image.path != "sprites/ui/hint_arrow.png";
         }},
        {"NailShiner", "NailShinerChild", "Arrow3",
         [this](int k) { return alpha("RedSpotArt" + std::to_string(k)) < 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        world = test::makeGameWorld(true);
        load();
        GameObject& tool = obj(c.tool);
        // The pad is inactive at the start of the level, and its row is not played here.
        tool.setActive(true);
        const TriggerArea* area = obj(c.trigger).get<TriggerArea>();
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            // Its working point (the trigger's centre) on the arrow's tip, from away.
            tool.setPosition({9, 9, 0});
            frames(3);
            const Vec3 tip = obj(c.arrows + std::to_string(k)).position();
            const Vec3 work = area->worldCentre();
            // Moves the tool by the gap between its trigger's centre and the tip, which puts the
            // centre and not the tool's origin on the tip. For example, with the tool at (9, 9), a
            // centre at (9.2, 8.5) and a tip at (1, 2), the gap is (-8.2, -6.5). The tool goes to
            // (0.8, 2.5) and its centre lands on (1, 2).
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
    playTo("shower");  // the shower works on its own step
    GameObject& drops = obj("Alldrops");
    GameObject& marker = obj("indication");
    for (const char* tool : {"Shower", "Towel"}) {
        SCOPED_TRACE(tool);
        // A brush before them left the marker on the middle fingertip.
        CleaningDrag& brush = grab("NailDustBrush");
        brush.onPointerDown(at(obj("NailDustBrush").position()));
        brush.onPointerUp(at(obj("NailDustBrush").position()));
        // The shower raises the drops' alpha and the towel lowers it. The start value leaves room
        // for a visible change: 0.5 can rise, and 1 can fall.
        const float before = tool == std::string("Shower") ? 0.5f : 1.0f;
        for (GameObject* d : drops.children()) d->get<Sprite>()->color.a = before;
        // The towel is tried during the shower's row as well, so grab() has to supply the drag
        // that the level has not offered yet.
        CleaningDrag& d = grab(tool);
        // Held by its own point: it goes where the finger goes.
        d.onPointerDown(at(obj(tool).position()));
        const Vec3 tip = marker.position();
        EXPECT_TRUE(cleaning::inWashingArea(tip))
            << "the arrow's tip at " << tip.x << ", " << tip.y;
        // The arrow points down at the middle of the area: held on the tip or
        // anywhere below it down to there, the tool works.
        for (float below : {0.0f, 0.3f}) {
            // Read again for each height, since the notification before has already changed it.
            const float a = drops.child(0)->get<Sprite>()->color.a;
            d.onPointerDrag(at({tip.x, tip.y - below, 0}));
            EXPECT_NE(drops.child(0)->get<Sprite>()->color.a, a) << below << " below the tip";
        }
        d.onPointerUp(at(tip));
    }
}

TEST_F(CleaningTest, TheHeldTowelNeverCoversItsMarkerIssue25) {
    // Issue 25: the held towel was drawn over the arrow that shows where it
    // dries: carried to the hand, it hid its own hint. The arrow's pixels stay
    // as they are with the towel under the finger anywhere on the way.
    load();
    playTo("towel");
    CleaningDrag& d = grab("Towel");
    // The resting place is kept because it is also the first point checked below, and pressing
    // exactly there means the towel follows the finger without an offset.
    const Vec3 rest = obj("Towel").position();
    d.onPointerDown(at(rest));
    Sprite& arrow = sprite("Arrow1");
    Sprite& towel = sprite("Towel");
    ASSERT_GT(arrow.color.a, 0.9f) << "the arrow shows while the towel is held";
    const Vec3 tip = obj("indication").position();
    // The path covers the resting place, the middle of the washing area, a spot just under the
    // tip, the tip itself and a spot beside the arrow, where the towel is most likely to overlap
    // it.
    for (Vec3 p : {rest, cleaning::kWashingCentre, Vec3{tip.x, tip.y - 0.4f, 0}, tip,
                   Vec3{tip.x + 0.3f, tip.y + 0.4f, 0}}) {
        d.onPointerDrag(at(p));
        // Draws one picture with the chosen sprites and switches both on again before returning,
        // so the next drag meets the normal scene. Each picture has its own renderer because the
        // three are compared pixel by pixel.
        const auto drawn = [&](bool withTowel, bool withArrow) {
            towel.setEnabled(withTowel);
            arrow.setEnabled(withArrow);
            auto r = std::make_unique<Renderer>();
            r->draw(*world);
            towel.setEnabled(true);
            arrow.setEnabled(true);
            return r;
        };
        const auto both = drawn(true, true), noTowel = drawn(false, true),
                   bare = drawn(false, false);
        int arrowPixels = 0, covered = 0;
        for (int y = 0; y < bare->height(); ++y)
            for (int x = 0; x < bare->width(); ++x) {
                // A pixel belongs to the arrow if it differs between the picture without the towel
                // and the bare one. It counts as covered if adding the towel then changes it.
                // Pixels where the towel shows beside the arrow are skipped.
                if (noTowel->pixel(x, y) == bare->pixel(x, y)) continue;
                ++arrowPixels;
                covered += both->pixel(x, y) != noTowel->pixel(x, y);
            }
        // Makes sure enough of the arrow was drawn for the share below to mean something. With 600
        // arrow pixels, for example, at most 59 may change.
        ASSERT_GT(arrowPixels, 500);
        // Only the arrow's soft edge may blend with the towel under it.
        EXPECT_LT(covered, arrowPixels / 10) << "the towel at " << p.x << ", " << p.y;
    }
}

// A bottle is locked in on the first drag notification over the bowl; the
// pending release neither puts it back nor changes its order.
TEST_F(CleaningTest, LockInIgnoresThePendingRelease) {
    load();
    playTo("mixing 1: first bottle");
    ASSERT_TRUE(test::openRow(*world));
    EXPECT_TRUE(obj("bg2").activeSelf()) << "the first mixing board shows";
    EXPECT_FALSE(obj("bg1").activeSelf());
    ASSERT_NE(obj("botle1").get<CleaningDrag>(), nullptr);
    // This test goes through world input and the camera, not through direct handler calls, because
    // the release has to arrive after the drag component is gone. World points are turned into
    // screen points for that.
    const Camera& cam = *world->mainCamera();
    const PixelRect view = world->input().view();
    Input& in = world->input();
    const Vec3 home = obj("botle1").position();
    in.pointerDown(Input::kMouse, cam.worldToScreen(home, view));
    frames(1);
    EXPECT_EQ(sprite("botle1").order, 60);
    EXPECT_EQ(obj("lid1").parent(), world->find("Scene1")) << "the lid flies off";
    // The point (0.3, -1.5) lies well inside the mixing area, so the first move already locks the
    // bottle.
    in.pointerMove(Input::kMouse, cam.worldToScreen({0.3f, -1.5f, 0}, view));
    frames(1);
    EXPECT_EQ(obj("botle1").get<CleaningDrag>(), nullptr);
    const Vec3 locked = obj("botle1").position();
    in.pointerUp(Input::kMouse, cam.worldToScreen({0.3f, -1.5f, 0}, view));
    frames(1);
    EXPECT_EQ(sprite("botle1").order, 15);
    EXPECT_NE(obj("botle1").position().x, home.x);
    // The pour is under way by now, so a small shift from the locked place is allowed, but not a
    // jump back home.
    EXPECT_NEAR(obj("botle1").position().x, locked.x, 0.05f)
        << "the pour goes on from where it was locked";
    EXPECT_GT(obj("botle1").rotation().z, 0) << "it tips over the bowl";
    EXPECT_EQ(row(), "mixing 1: first bottle") << "until the bottle has poured and left";
    ASSERT_TRUE(test::untilReady(*world));
    EXPECT_EQ(row(), "mixing 1: second bottle");
    EXPECT_NE(obj("botle2").get<CleaningDrag>(), nullptr);
}

TEST_F(CleaningTest, ABottleOnTheBorderGoesHomeAtRelease) {
    load();
    playTo("mixing 1: first bottle");
    ASSERT_TRUE(test::openRow(*world));
    CleaningDrag& d = grab("botle1");
    const Vec3 home = obj("botle1").position();
    d.onPointerDown(at(home));
    // x = 1.23 is exactly the mixing area's right border and so counts as outside; at 1.2299 the
    // bottle would have been locked in. The release then returns it to its starting place and its
    // order of 15.
    d.onPointerDrag(at({1.23f, -2, 0}));
    EXPECT_NE(obj("botle1").get<CleaningDrag>(), nullptr);
    d.onPointerUp(at({1.23f, -2, 0}));
    EXPECT_EQ(obj("botle1").position().x, home.x);
    EXPECT_EQ(obj("botle1").position().y, home.y);
    EXPECT_EQ(sprite("botle1").order, 15);
}

// --- mixing game 2 -----------------------------------------------------------------------

TEST_F(CleaningTest, FlowersHopToPointsInTheTiltedBowlsSpaceAndStayBehind) {
    load();
    // The boards are switched by hand because the flowers are started directly here, without
    // playing the row that would show the third board.
    obj("bg1").setActive(false);
    obj("bg3").setActive(true);
    level->flowersIntoMortar([] {});
    // The pour takes 0.8 s; the last hop starts 0.5 s later and takes 0.5 s.
    frames(48 + 59);
    GameObject& bowl = obj("bowlFlower");
    // The point is converted while the bowl is still tilted. It must be taken now, since the same
    // local point means another place once the bowl has moved on.
    const Vec3 expected = bowl.toWorld({-2.26f, 1.17f, 0});
    EXPECT_EQ(obj("flower1").parent(), &bowl);
    frames(3);
    EXPECT_EQ(obj("flower1").parent(), nullptr) << "detached after the last hop";
    EXPECT_NEAR(obj("flower1").position().x, expected.x, 1e-3f);
    EXPECT_NEAR(obj("flower1").position().y, expected.y, 1e-3f);
    EXPECT_EQ(sprite("flower1").order, 2);
    EXPECT_EQ(obj("flower5").parent(), &bowl) << "the fifth flower leaves with the bowl";
    // Three seconds later the first flower must still lie in the same place, which shows that it
    // no longer follows the bowl.
    frames(60 * 3);
    EXPECT_NEAR(obj("flower1").position().x, expected.x, 1e-3f);
}

// The grinding is a step of the level's own: it begins once the pestle is
// down, ends on its hundred and second pass, and the pestle goes up.
TEST_F(CleaningTest, GrindingEndsOnItsHundredAndSecondPassAndThePestleGoesUp) {
    load();
    playTo("mixing 2: flowers");
    // Completes the bowl's task without dragging it; the flowers and the pestle then run by
    // themselves.
    ASSERT_TRUE(level->complete("bowlFlower"));
    // Waits for the first grinding pass, but for no more than 480 frames or 8 s, so that a level
    // that gets stuck fails the next check and does not loop forever.
    for (int i = 0; i < 60 * 8 && count("caling") == 0; ++i) frames(1);
    ASSERT_EQ(count("caling"), 1);
    EXPECT_EQ(row(), "mixing 2: grinding");
    EXPECT_EQ(count("@step 1 18 mixing 2: grinding"), 1);
    EXPECT_FALSE(level->nextMove().has_value()) << "nothing for the child to do";
    // Each frame adds one pass. The first was already counted above, so 100 more frames give 101,
    // and the end must not have come yet.
    for (int i = 0; i < 100; ++i) frames(1);
    EXPECT_EQ(count("caling"), 101);
    EXPECT_EQ(count("coroutnig"), 0);
    frames(1);
    EXPECT_EQ(count("caling"), 102);
    EXPECT_EQ(count("coroutnig"), 1);
    EXPECT_LT(alpha("flower2"), 0);
    // The way up takes 0.3 s plus 0.8 s, or 66 frames. After 64 the row must not have changed; the
    // three frames that follow go just past the end.
    frames(66 - 2);
    EXPECT_EQ(row(), "mixing 2: grinding") << "the pestle goes up after 0.3 s, in 0.8 s";
    frames(3);
    EXPECT_NEAR(obj("crusher").position().y, 6.04f, 1e-4f);
    EXPECT_EQ(row(), "cream, second");
    EXPECT_TRUE(obj("bg1").activeSelf()) << "back on the hand";
    EXPECT_FALSE(obj("bg3").activeSelf());
}

// --- washing steps ------------------------------------------------------------------------

// Each washing step is closed by the done button; what it leaves on the hand.
TEST_F(CleaningTest, TheDoneButtonClosesEachWashingStep) {
    load();
    // Fetches the mask by name on each call, so the checks read the state at the moment they run.
    auto layer = [&](const char* name) { return obj(name).get<EraseMask>(); };
    struct Press {
        const char* row;
        std::function<void()> check;  // once the next row waits
    } presses[] = {
        {"hand dust",
         [&] {
             // The button finishes the work for the child: whatever dust was left is cleared, and
             // the layer stops reacting to touch.
             EXPECT_EQ(layer("DustLayer")->coverage(), 0);
             EXPECT_TRUE(layer("DustLayer")->ignoreTouch);
         }},
        {"cream",
         [&] {
             // The cream is filled in completely and its paint colour becomes fully transparent.
             // From then on, painting takes the cream off, and the object it follows is the
             // shower's second child. Touch must stay enabled, or the following step could not
             // work on the layer.
             EXPECT_EQ(layer("FirstCreamLayer")->coverage(), 1);
             EXPECT_EQ(layer("FirstCreamLayer")->paintArgb(), 0u);
             EXPECT_FALSE(layer("FirstCreamLayer")->ignoreTouch);
             EXPECT_EQ(layer("FirstCreamLayer")->objectToFollow.get(), obj("Shower").child(1));
             EXPECT_TRUE(level->showerWorks());
         }},
        {"shower",
         [&] {
             EXPECT_FALSE(level->showerWorks());
             EXPECT_EQ(layer("FirstCreamLayer")->coverage(), 0);
             EXPECT_FALSE(obj("DustLayer").activeSelf());
             EXPECT_EQ(alpha("Hairs"), 0);
             // The drops are left fully visible, so that the towel in the next row has something
             // to dry.
             EXPECT_EQ(alpha("WaterDrop1"), 1);
             EXPECT_EQ(count("callForTowel1"), 1);
         }},
        {"cream, second",
         [&] {
             EXPECT_EQ(layer("SecondCreamLAyer")->coverage(), 1);
             EXPECT_EQ(count("maskiing copplete"), 1);
             EXPECT_EQ(layer("SecondCreamLAyer")->objectToFollow.get(), obj("Shower").child(1));
         }},
        {"shower, second",
         [&] {
             EXPECT_EQ(layer("SecondCreamLAyer")->coverage(), 0);
             EXPECT_TRUE(layer("SecondCreamLAyer")->ignoreTouch);
             EXPECT_EQ(count("callForTowel2"), 1);
         }},
        {"soap spreading",
         [&] {
             EXPECT_EQ(layer("SoapLayer")->coverage(), 1);
             EXPECT_TRUE(layer("SoapLayer")->followObject);
             EXPECT_EQ(layer("SoapLayer")->objectToFollow.get(), obj("Shower").child(1))
                 << "the spray, as for the cream";
             // The soap's paint has alpha 0 as well, so it also erases, although its colour part
             // is white where the cream's is 0.
             EXPECT_EQ(layer("SoapLayer")->paintArgb(), 0x00ffffffu);
             EXPECT_TRUE(level->showerWorks());
         }},
        {"shower, third",
         [&] {
             EXPECT_EQ(layer("SoapLayer")->coverage(), 0);
             EXPECT_EQ(count("callForTowel3"), 1);
         }},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.row);
        playTo(p.row);
        const int praised = praises();
        // Rows that begin with a tool button have to be opened first. Others are already waiting
        // for the child, and for those the second half of the condition lets the test go on.
        ASSERT_TRUE(test::openRow(*world) || level->runner().waiting());
        obj("PassButton").setActive(true);  // the work shows it
        pressDone();
        EXPECT_FALSE(obj("PassButton").activeSelf());
        EXPECT_EQ(praises(), praised + 1);
        EXPECT_FALSE(level->runner().waiting()) << "the step is over";
        // The checks run only when the next row is ready, because the level finishes its changes
        // between the two rows.
        ASSERT_TRUE(test::untilReady(*world));
        EXPECT_NE(row(), p.row);
        p.check();
    }
    EXPECT_EQ(count("callForTowel4"), 0);
    // Away from a washing step the done button closes nothing.
    playTo("end");
    const int praised = praises();
    pressDone();
    EXPECT_EQ(praises(), praised);
}

TEST_F(CleaningTest, ThreeTowelPassesOpenCreamThenSoapThenTheEnd) {
    load();
    struct Pass {
        const char* row;
        const char* on;  // the button switched on, or nullptr for Next
    } passes[] = {{"towel", "BrushForHairRemoveBtn"},
                  {"towel, second", "SoapBottleBtn"},
                  {"towel, third", nullptr}};
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.row);
        playTo(p.row);
        ASSERT_NE(obj("Towel").get<CleaningDrag>(), nullptr);
        EXPECT_NEAR(obj("Towel").position().x, 2.39f, 1e-4f);
        ASSERT_TRUE(test::doRow(*world));
        // The null test comes first because a std::string must not be made from a null pointer,
        // and the last pass has no button. Both buttons are checked after every pass, so one
        // lighting at the wrong time is noticed too.
        EXPECT_EQ(toolOn("BrushForHairRemoveBtn"),
                  p.on && std::string(p.on) == "BrushForHairRemoveBtn");
        EXPECT_EQ(toolOn("SoapBottleBtn"), p.on && std::string(p.on) == "SoapBottleBtn");
        // The button that leads on appears only after the third pass; after the first two it must
        // stay hidden.
        EXPECT_EQ(obj("Next").activeSelf(), p.on == nullptr);
        EXPECT_LT(obj("Towel").position().y, -3.5f) << "the towel has gone";
    }
    EXPECT_EQ(count("ends of scene"), 1);
    EXPECT_EQ(row(), "end");
}

TEST_F(CleaningTest, TheFirstTouchAfterTheSoapDropShowsTheDoneButton) {
    load();
    // A complete tap before the soap has been dropped must neither show the button nor use up the
    // one touch that counts later.
    world->input().pointerDown(Input::kMouse, {100, 100});
    frames(1);
    world->input().pointerUp(Input::kMouse, {100, 100});
    frames(1);
    EXPECT_FALSE(obj("PassButton").activeSelf()) << "not before the soap is down";
    playTo("soap spreading");
    // The drop is made visible by hand, so that its vanishing at the touch can be seen.
    sprite("drop").color.a = 1;
    frames(2);
    EXPECT_FALSE(obj("PassButton").activeSelf()) << "not without a touch";
    world->input().pointerDown(Input::kMouse, {100, 100});
    frames(1);
    EXPECT_TRUE(obj("PassButton").activeSelf());
    EXPECT_EQ(alpha("drop"), 0);
    // The finger has to be lifted before the next press can count as a new touch.
    world->input().pointerUp(Input::kMouse, {100, 100});
    frames(1);
    // Puts the button and the drop back as they were before the first touch. If the level reacted
    // again, the button would show and the drop would fade, so both unchanged values prove that it
    // did not.
    obj("PassButton").setActive(false);
    sprite("drop").color.a = 1;
    world->input().pointerDown(Input::kMouse, {100, 100});
    frames(1);
    EXPECT_FALSE(obj("PassButton").activeSelf()) << "only the first touch";
    EXPECT_EQ(alpha("drop"), 1);
}

TEST_F(CleaningTest, SoapDropFillsInFifteenStepsAndCompletesOnceIssue5) {
    load();
    playTo("soap drop");
    ASSERT_TRUE(test::openRow(*world));
    ASSERT_NE(obj("SoapBottle").get<CleaningDrag>(), nullptr);
    const int praised = praises();
    CleaningContact& tip = *obj("SoapBottleChild").get<CleaningContact>();
    // The stay handler is called directly, so the number of fills does not depend on how long
    // bodies touch. After 15 the drop is past full, yet the completion has not run.
    for (int i = 0; i < 15; ++i) tip.onContactStay(obj("drop"));
    EXPECT_GT(alpha("drop"), 1);
    EXPECT_EQ(praises(), praised);
    // The bottle keeps touching the full drop for a few physics steps while it leaves.
    for (int i = 0; i < 5; ++i) tip.onContactStay(obj("drop"));
    EXPECT_EQ(praises(), praised + 1) << "the completion runs once per fill";
    EXPECT_EQ(obj("SoapBottle").get<CleaningDrag>(), nullptr);
    frames(40);
    EXPECT_EQ(row(), "soap spreading");
    EXPECT_TRUE(obj("SoapLayer").activeSelf());
    EXPECT_EQ(obj("SoapLayer").get<EraseMask>()->coverage(), 0) << "the soap starts transparent";
    EXPECT_EQ(alpha("Arrow1"), 1);
    EXPECT_EQ(world->find("Indication")->position().x, 0);
}

TEST_F(CleaningTest, RemovingADragTheObjectNoLongerHasDoesNothingIssue5) {
    load();
    GameObject& brush = obj("NailDustBrush");
    // No tool has a drag at the start, so this first call has nothing to remove. Then one drag is
    // added and removed twice with no frame between, and at the end a null object is passed. None
    // of these may fail or touch the object's other components.
    shell::removeDrag(&brush);
    brush.add<CleaningDrag>();
    shell::removeDrag(&brush);
    shell::removeDrag(&brush);
    frames(1);
    EXPECT_EQ(brush.get<CleaningDrag>(), nullptr);
    EXPECT_NE(brush.get<Sprite>(), nullptr);
    shell::removeDrag(nullptr);
}

// Issue 24: a tool that came back got a second endless pulse on top of the
// first, and its pulse shrank (the shower from 1.00-1.05 to 1.03-1.05).
TEST_F(CleaningTest, AToolThatComesBackPulsesAsOnItsFirstVisitIssue24) {
    load();
    // Watches the tool for 90 frames, or 1.5 s, and returns its smallest and largest x scale. The
    // start values 9 and 0 lie beyond any scale expected here, so the first frame replaces both.
    auto range = [&](const char* tool) {
        float lo = 9, hi = 0;
        for (int i = 0; i < 90; ++i) {
            frames(1);
            lo = std::min(lo, obj(tool).localScale().x);
            hi = std::max(hi, obj(tool).localScale().x);
        }
        return std::pair{lo, hi};
    };
    for (const char* tool : {"Shower", "Towel"}) {
        SCOPED_TRACE(tool);
        std::vector<std::pair<float, float>> visits;
        for (const char* visit : {"", ", second", ", third"}) {
            // The visit's suffix is added to the row name, giving "shower", then "shower, second"
            // and "shower, third". The comparison goes through std::string so that the text
            // decides.
            playTo(
                (std::string(tool == std::string("Shower") ? "shower" : "towel") + visit).c_str());
            visits.push_back(range(tool));
        }
        for (const auto& [lo, hi] : visits) {
            EXPECT_NEAR(lo, visits[0].first, 0.01f);
            EXPECT_NEAR(hi, visits[0].second, 0.01f);
        }
        // Three visits without any pulse would also have equal ranges, so the first one must
        // really change in size.
        EXPECT_GT(visits[0].second - visits[0].first, 0.01f) << "it pulses";
        // The shower's third visit lies after the towel's first row. Only a new world lets the
        // second tool begin from its own first visit.
        SetUp();
        load();
    }
}

TEST_F(CleaningTest, FinalStepUnlocksLevelTwoOnlyWhenLocked) {
    struct Case {
        // The saved value before the level ends; -1 means that nothing is written, so the key does
        // not exist. A missing or 0 entry becomes 1, while 1 and 5 stay as they are, so progress
        // beyond this level is not lowered.
        int before;  // -1: missing
        int after;
    } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {5, 5}};
    for (const Case& c : cases) {
        SetUp();
        if (c.before >= 0) world->prefs().set("level2_saves", c.before);
        load();
        // Calls the ending directly without playing the rows. The frame after it lets the scene
        // change happen, so level must not be used again until the next round has loaded.
        level->finish();
        frames(1);
        EXPECT_EQ(world->prefs().get("level2_saves"), c.after) << c.before;
        EXPECT_EQ(count("finalstep"), 1);
        EXPECT_EQ(world->sceneName(), "SecondSelectionScene");
    }
}

}  // namespace
