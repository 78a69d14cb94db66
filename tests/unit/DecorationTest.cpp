// SPDX-License-Identifier: MIT
// The decoration level on its real scene: the choice grids, the ring places,
// the nail that the close-up decorates, the end once per visit, the title,
// the end buttons, and the paging of the choice trays.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "decoration/GridPager.h"
#include "decoration/scene3.h"
#include "game/Game.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/gate/ParentalGate.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/UIImage.h"
#include "shell/GameManager.h"
#include "shell/SecondSelectionScene.h"

using namespace hs;
using decoration::scene3;
using shell::GameManager;

namespace {

// Drives the decoration controller by calling its methods directly, then reads the result back
// from the scene's objects, the flags in GameManager and the lines of the world's trace. Each test
// starts in a newly loaded Scene3, and loops call fresh() again where a case must not inherit the
// choices of the one before. A pick takes two calls: the category first, then the number within
// it, with one pair of methods for the hand view and another for the close-up. Results decided per
// frame, such as the end or a scene change, show only after the world has run a frame. GameManager
// and the advert counter live outside the world, so they are reset or set by hand.
constexpr float kDt = 1.0f / 60;

// Holds one world and its controller at a time. The helpers look objects up by name on each call,
// so they keep working after fresh() has replaced the world, while a GameObject pointer kept by a
// test does not.
class DecorationTest : public ::testing::Test {
protected:
    // GoogleTest runs this before each test body, so a test that needs only one visit never calls
    // fresh() itself.
    void SetUp() override { fresh(); }

    /// A new visit, entered as from the level selection: p3 already true.
    void fresh(int hand = 0) {
        // GameManager is a single instance that outlives the world, so its flags are renewed here.
        // The hand is set after enterLevel() and before the scene loads, so the scene already
        // finds it when it starts.
        GameManager& gm = GameManager::Instance();
        gm.enterLevel();
        gm.HandSelection = hand;
        // The old world is destroyed before the next is built, so two worlds never exist side by
        // side. From here until ctl is looked up again, ctl points into the destroyed world.
        world.reset();
        world = test::makeGameWorld();
        // A failed ASSERT leaves only fresh(), not the test that called it, so a loop carries on
        // after such a failure with whatever was set up so far.
        ASSERT_EQ(world->loadSceneNow("Scene3"), std::nullopt);
        world->runFrame(kDt);
        ctl = world->find("Scene3")->get<scene3>();
        ASSERT_NE(ctl, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kDt);
    }
    // Compares whole lines: "rate" does not match a longer line that merely contains it. Use
    // countPrefix() where the end of the line varies.
    int count(const std::string& line) const {
        const auto& l = world->trace().lines();
        return int(std::count(l.begin(), l.end(), line));
    }
    int countPrefix(const std::string& prefix) const {
        const auto& l = world->trace().lines();
        // rfind with start position 0 can match only at the very beginning, so this is a "starts
        // with" test that doesn't search the rest of the line.
        return int(std::count_if(l.begin(), l.end(),
                                 [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    // Looks up inactive objects too, which the tests need because most of them ask whether
    // something is hidden. A missing name is recorded as a failure but null is still returned, and
    // the helpers below use the result at once, so the name must exist in the scene.
    GameObject* any(const std::string& name) const {
        GameObject* o = world->findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // Reads the object's own switch and ignores its parents: a grid can be on while the view that
    // holds it is hidden. Tests that care about what is really shown use activeInHierarchy()
    // instead.
    bool on(const std::string& name) const { return any(name)->activeSelf(); }
    std::string image(const std::string& name) const {
        return any(name)->get<Sprite>()->image.path;
    }
    Color tint(const std::string& name) const { return any(name)->get<Sprite>()->color; }
    std::string mask(const std::string& name) const {
        return any(name)->get<SpriteMask>()->image.path;
    }

    // One choice in each category but the tattoo, from the hand view.
    void decorateAllButTattoo() {
        // The number after each category is the index of the pick. The tattoo needs no call
        // because its flag p3 is already true on entry, so these choices complete the set. The
        // helper finishes in the close-up of nail 1, and a caller that wants the hand view must
        // call HandBtn().
        ctl->InitialChoice(1);
        ctl->SecondSelection(0);
        ctl->InitialChoice(2);
        ctl->SecondSelection(16);  // selects no place, still counts
        ctl->InitialChoice(4);
        ctl->SecondSelection(0);
        ctl->FingerSelectionFuntion(1);
        for (int category = 1; category <= 4; ++category) {
            ctl->InitialChoiceOFFinger(category);
            ctl->SecondSelectionForNail(0);
        }
    }

    // Owns the scene and with it the controller; ctl is only a borrowed pointer and is valid as
    // long as this world and its scene are.
    std::unique_ptr<World> world;
    scene3* ctl = nullptr;
};

// Ordered by category number: entry g belongs to category g + 1, in this array and the next.
// Reordering either breaks the comparison in the grid test.
const char* const kHandGrids[] = {"NailGrid", "RingBtnGrid", "TatosBtnGrid", "BracletBtnGrid"};
const char* const kNailGrids[] = {"NailPaintGrid", "NailTextureGrid", "NailStickers", "NailGems"};

// --- the grids ------------------------------------------------------------------------

TEST_F(DecorationTest, EachCategoryShowsExactlyItsGridAndOthersChangeNothing) {
    struct Case {
        int temp;
        int shown;  // 1..4, or 0: the grids stay as the previous choice (3) left them
    };
    // The last three numbers lie outside 1 to 4. For {5, 0} the test opens category 3, then
    // chooses 5, and expects the third grid to be still the only one on.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 0}, {5, 0}, {-1, 0}};
    for (bool closeUp : {false, true}) {
        for (const auto& c : cases) {
            fresh();
            if (closeUp) ctl->FingerSelectionFuntion(2);
            const auto choose = [&](int t) {
                closeUp ? ctl->InitialChoiceOFFinger(t) : ctl->InitialChoice(t);
            };
            // Category 3 is opened first so that a grid is already showing. Without it, an ignored
            // number could not be told from one that hides the grids.
            choose(3);
            choose(c.temp);
            const int expected = c.shown ? c.shown : 3;
            const auto& grids = closeUp ? kNailGrids : kHandGrids;
            for (int g = 0; g < 4; ++g)
                EXPECT_EQ(on(grids[g]), g + 1 == expected) << grids[g] << " after " << c.temp;
            const GameManager& gm = GameManager::Instance();
            // The two views keep their category in separate fields, so the field to check depends
            // on the view. Even 5 and -1 are expected to be stored, although they open no grid.
            EXPECT_EQ(closeUp ? gm.ChoiceOnSecondSelection : gm.ChoiceOnInitialSelection, c.temp)
                << "the category is stored whatever its number";
        }
    }
}

TEST_F(DecorationTest, OnlyThePaintGridTintsTheSwatches) {
    for (int temp : {2, 3, 4, 1}) {
        fresh();
        ctl->FingerSelectionFuntion(1);
        ctl->InitialChoiceOFFinger(temp);
        // The loop below uses one index for both lists, so a difference in length must stop the
        // test here rather than read past the shorter one.
        ASSERT_EQ(ctl->ListOFNailColor.size(), ctl->Colors.size());
        for (std::size_t i = 0; i < ctl->ListOFNailColor.size(); ++i) {
            const Color got = ctl->ListOFNailColor[i]->get<UIImage>()->color;
            // Category 1 gives swatch i its own paint colour, while the others leave it plain
            // white. The channels are compared exactly because the colour is expected unchanged,
            // not computed.
            const Color want = temp == 1 ? ctl->Colors[i] : Color{1, 1, 1, 1};
            EXPECT_EQ(got.r, want.r) << "swatch " << i << " after " << temp;
            EXPECT_EQ(got.g, want.g) << "swatch " << i << " after " << temp;
            EXPECT_EQ(got.b, want.b) << "swatch " << i << " after " << temp;
        }
    }
}

// --- the hand view -----------------------------------------------------------------------

TEST_F(DecorationTest, RingNumbersChooseTheirPlace) {
    const char* const places[] = {"Ring1", "Ring2", "Ring3", "Ring4"};
    for (int temp = 0; temp <= 16; ++temp) {
        fresh();
        // Stays null for 0 and 16, the two numbers without a place. All four places must then be
        // off, and the ring list is never indexed with them.
        const char* expected = nullptr;
        if (temp == 2 || temp == 14) expected = "Ring1";
        if (temp == 5 || temp == 6 || temp == 8 || temp == 10) expected = "Ring2";
        if (temp == 1 || temp == 4 || temp == 7 || temp == 9 || temp == 11 || temp == 12)
            expected = "Ring3";
        if (temp == 3 || temp == 13 || temp == 15) expected = "Ring4";
        ctl->InitialChoice(2);
        ctl->SecondSelection(temp);
        EXPECT_TRUE(GameManager::Instance().p2)
            << "ring " << temp << " counts even without a place";
        for (const char* place : places) {
            const bool here = expected && std::string(place) == expected;
            EXPECT_EQ(on(place), here) << "ring " << temp << " on " << place;
            // The image is checked only on the place that should be in use. The ring number is the
            // list index as it stands, with no offset: ring 5 shows entry 5 on Ring2.
            if (here)
                EXPECT_EQ(image(place), ctl->ListOFRings[std::size_t(temp)].path)
                    << "ring " << temp;
        }
    }
}

// Rings 2 and 14 share Ring1, so the later one takes the earlier one's picture, while ring 5 on
// Ring2 is left alone.
TEST_F(DecorationTest, RingsReplaceOnTheirPlaceAndStaySideBySideOnOthers) {
    ctl->InitialChoice(2);
    ctl->SecondSelection(2);   // Ring1
    ctl->SecondSelection(5);   // Ring2
    ctl->SecondSelection(14);  // Ring1 again
    EXPECT_EQ(image("Ring1"), "sprites/level3/ring14.png");
    EXPECT_EQ(image("Ring2"), "sprites/level3/ring5.png");
    EXPECT_TRUE(on("Ring1") && on("Ring2"));
    EXPECT_FALSE(on("Ring3") || on("Ring4"));
}

TEST_F(DecorationTest, TattooAndBraceletAppearWithTheirPick) {
    struct Case {
        int category;
        const char* place;
        bool GameManager::*flag;
    };
    const Case cases[] = {{3, "Tatos", &GameManager::p3}, {4, "Braclet", &GameManager::p4}};
    for (const auto& c : cases) {
        fresh();
        // A visit begins with p3 already true, so it is cleared here; otherwise the check of the
        // tattoo's flag would pass even if the pick never set it.
        GameManager::Instance().p3 = false;
        EXPECT_FALSE(on(c.place));
        ctl->InitialChoice(c.category);
        ctl->SecondSelection(5);
        EXPECT_TRUE(on(c.place));
        const auto& list = c.category == 3 ? ctl->ListOFTatos : ctl->ListOFBracelets;
        EXPECT_EQ(image(c.place), list[5].path);
        EXPECT_TRUE(GameManager::Instance().*c.flag);
    }
}

// Nail 2 gets paint 3 and sticker 4 in the close-up, then the design changes from 0 to 6 on the
// hand. Only the picture and the mask may change; the tint and the active sticker child must
// survive.
TEST_F(DecorationTest, ASecondNailDesignKeepsTintsAndChildren) {
    ctl->InitialChoice(1);
    ctl->SecondSelection(0);
    ctl->FingerSelectionFuntion(2);
    ctl->InitialChoiceOFFinger(1);
    ctl->SecondSelectionForNail(3);
    ctl->InitialChoiceOFFinger(3);
    ctl->SecondSelectionForNail(4);
    ctl->HandBtn();

    ctl->InitialChoice(1);
    ctl->SecondSelection(6);
    const std::string design = ctl->ListOFNails[6].path;
    for (int k = 1; k <= 5; ++k) {
        const std::string nail = "Nail" + std::to_string(k);
        EXPECT_TRUE(on(nail));
        EXPECT_EQ(image(nail), design) << nail;
        if (k <= 4) EXPECT_EQ(mask(nail), design) << nail << " is clipped by the new shape";
    }
    EXPECT_EQ(any("Nail5")->get<SpriteMask>(), nullptr)
        << "the little finger's nail has no mask to change";
    EXPECT_EQ(tint("Nail2").r, ctl->Colors[3].r);
    EXPECT_EQ(tint("Nail2").g, ctl->Colors[3].g);
    EXPECT_EQ(tint("Nail1").g, 1.0f) << "only the painted nail is tinted";
    EXPECT_TRUE(any("Nail2")->child(0)->activeSelf());
    EXPECT_EQ(any("Nail2")->child(0)->get<Sprite>()->image.path, ctl->ListOFStickers[4].path);
}

TEST_F(DecorationTest, PicksOutsideTheCategoriesChangeNothing) {
    GameManager& gm = GameManager::Instance();
    // The category is written straight into GameManager, which gives the controller a number that
    // has no branch for a pick.
    gm.ChoiceOnInitialSelection = 0;
    ctl->SecondSelection(1);
    gm.ChoiceOnSecondSelection = 7;
    ctl->FingerSelectionFuntion(1);
    ctl->SecondSelectionForNail(1);
    // p3 is left out of this list because it is true from the moment the level is entered and so
    // would say nothing about these picks.
    EXPECT_FALSE(gm.p1 || gm.p2 || gm.p4 || gm.p5 || gm.p6 || gm.p7 || gm.p8);
    EXPECT_FALSE(on("Nail1") || on("FingerNailPaint") || on("FingerNailGems"));
}

// --- the close-up --------------------------------------------------------------------------

TEST_F(DecorationTest, TheCloseUpDecoratesNailKOfTheHand) {
    // Selections 0 and 6 name no nail of the hand. The large nail still takes the picks, but
    // chosen is then false for k from 1 to 5, so the hand must stay untouched.
    for (int selection = 0; selection <= 6; ++selection) {
        fresh();
        ctl->InitialChoice(1);
        ctl->SecondSelection(0);  // the nails show
        ctl->FingerSelectionFuntion(selection);
        EXPECT_EQ(ctl->fingerSelection(), selection);
        // The categories are taken out of order, gem, texture, then paint, so the result can't
        // depend on painting first. The sticker is skipped on purpose to prove that its child
        // stays off.
        ctl->InitialChoiceOFFinger(4);
        ctl->SecondSelectionForNail(2);
        ctl->InitialChoiceOFFinger(2);
        ctl->SecondSelectionForNail(5);
        ctl->InitialChoiceOFFinger(1);
        ctl->SecondSelectionForNail(7);
        EXPECT_TRUE(on("FingerNailGems")) << selection;
        EXPECT_EQ(image("FingerNailGems"), ctl->ListOFGems[2].path);
        EXPECT_EQ(image("FingerNailTexture"), ctl->ListOFTexutres[5].path);
        EXPECT_EQ(tint("FingerNailPaint").r, ctl->Colors[7].r);
        for (int k = 1; k <= 5; ++k) {
            // A nail's children are found by position: 0 is the sticker, 1 the gem, 2 the texture.
            // Reordering them in the scene breaks these checks.
            GameObject* nail = any("Nail" + std::to_string(k));
            const bool chosen = k == selection;
            EXPECT_EQ(nail->child(1)->activeSelf(), chosen)
                << "gem, nail " << k << ", selection " << selection;
            EXPECT_EQ(nail->child(2)->activeSelf(), chosen)
                << "texture, nail " << k << ", selection " << selection;
            EXPECT_FALSE(nail->child(0)->activeSelf()) << "no sticker was chosen";
            if (chosen) {
                EXPECT_EQ(nail->child(1)->get<Sprite>()->image.path, ctl->ListOFGems[2].path);
                EXPECT_EQ(nail->child(2)->get<Sprite>()->image.path, ctl->ListOFTexutres[5].path);
                EXPECT_EQ(nail->get<Sprite>()->color.r, ctl->Colors[7].r);
            } else {
                // An unpainted nail is white, so its green channel is exactly 1.
                EXPECT_EQ(nail->get<Sprite>()->color.g, 1.0f) << "nail " << k << " untinted";
            }
        }
    }
}

TEST_F(DecorationTest, TheHandShowsTheCloseUpsPicksInTheirCleanColoursIssue13) {
    // Issue 13: picks made before any nail design did not show on the hand
    // (its nails waited inactive), and paint multiplied the design into mud.
    const int kPurple = 10;  // #a970e0 over yellow stars turned brown
    for (bool designFirst : {false, true}) {
        SCOPED_TRACE(designFirst ? "after a design" : "before any design");
        fresh();
        if (designFirst) {
            ctl->InitialChoice(1);
            ctl->SecondSelection(5);
        }
        ctl->FingerSelectionFuntion(3);
        // Paint, sticker and gem (the texture comes below: it would speckle the paint).
        for (int category : {1, 3, 4}) {
            ctl->InitialChoiceOFFinger(category);
            ctl->SecondSelectionForNail(category == 1 ? kPurple : 0);
        }
        // The hand view must be back before the checks, because activeInHierarchy() also needs the
        // parents to be on.
        ctl->HandBtn();
        for (const char* layer : {"Nail3Paint", "Nail3Sticker", "Nail3Gem"})
            EXPECT_TRUE(any(layer)->activeInHierarchy()) << layer;
        EXPECT_FALSE(any("Nail2Paint")->activeInHierarchy()) << "the other nails stay as they were";

        Renderer frame;
        frame.draw(*world);
        // Turns the paint's channels from 0..1 into one 0xRRGGBB number. Adding 0.5 rounds to the
        // nearest value: a channel of 0xa9 that comes out as 168.99 would otherwise be cut to 168
        // instead of 169.
        const Color c = ctl->Colors[kPurple];
        const std::uint32_t rgb = std::uint32_t(c.r * 255 + 0.5f) << 16 |
                                  std::uint32_t(c.g * 255 + 0.5f) << 8 |
                                  std::uint32_t(c.b * 255 + 0.5f);
        // The nail's middle, beside the sticker and gem, shows the paint as the close-up does.
        const Vec3 at = any("Nail3")->toWorld({0.1f, 0, 0});
        EXPECT_GT(test::shareNear(frame, at, 0.05f, rgb, 20), 0.6f);

        ctl->FingerSelectionFuntion(3);
        ctl->InitialChoiceOFFinger(2);
        ctl->SecondSelectionForNail(0);
        ctl->HandBtn();
        EXPECT_TRUE(any("Nail3Texture")->activeInHierarchy());
    }
}

TEST_F(DecorationTest, EveryTextureShowsOnEveryPaintIssue13) {
    // White marks alone vanished on the palest paints (issue 13). A texture
    // counts as seen when a few percent of the painted nail change clearly in
    // brightness under it.
    int w = 0, h = 0;
    std::vector<std::uint32_t> paint;
    ASSERT_TRUE(
        readPng(std::string(HANDSPA_ASSETS) + "/sprites/level3/polish_paint.png", w, h, paint));
    // The three weights add up to 1, so the brightness stays on the 0 to 255 scale of the channels
    // and the threshold of 24 below is a step on that scale.
    const auto luma = [](float r, float g, float b) {
        return 0.2126f * r + 0.7152f * g + 0.0722f * b;
    };
    for (const Image& texture : ctl->ListOFTexutres) {
        int tw = 0, th = 0;
        std::vector<std::uint32_t> marks;
        ASSERT_TRUE(readPng(std::string(HANDSPA_ASSETS) + "/" + texture.path, tw, th, marks));
        // Both pictures are walked with the same index i, so they need the same number of pixels.
        // The check compares the products only, not width and height separately.
        ASSERT_EQ(tw * th, w * h) << texture.path << " lies on the close-up nail's paint";
        for (const Color& colour : ctl->Colors) {
            int nail = 0, seen = 0;
            for (std::size_t i = 0; i < paint.size(); ++i) {
                // Pixels that are not nearly opaque, such as the nail's soft rim and the
                // surroundings, are left out, so the share is taken of the solid paint alone.
                if ((paint[i] >> 24) < 250) continue;
                const auto ch = [](std::uint32_t p, int shift) {
                    return float((p >> shift) & 0xff);
                };
                // Tinting multiplies each channel of the paint picture by the colour. Then the
                // mark is laid over it by its alpha: with a = 0.5, a white mark (255) over a
                // channel of 155 gives 205.
                const float r = ch(paint[i], 16) * colour.r, g = ch(paint[i], 8) * colour.g,
                            b = ch(paint[i], 0) * colour.b;
                const float a = ch(marks[i], 24) / 255;
                const float over =
                    luma(ch(marks[i], 16) * a + r * (1 - a), ch(marks[i], 8) * a + g * (1 - a),
                         ch(marks[i], 0) * a + b * (1 - a));
                ++nail;
                // The comparison adds 1 or 0. A brightness going from 155 to 205 counts, one going
                // from 240 to 255 does not, as 15 is below 24.
                seen += std::abs(over - luma(r, g, b)) >= 24;
            }
            // If no pixel were opaque, this would be 0 / 0, which is not a number, and the
            // comparison would fail rather than pass unnoticed.
            EXPECT_GE(float(seen) / float(nail), 0.03f)
                << texture.path << " on (" << colour.r << ", " << colour.g << ", " << colour.b
                << ")";
        }
    }
}

TEST_F(DecorationTest, TheCloseUpAlwaysOpensOnABareNail) {
    ctl->FingerSelectionFuntion(3);
    EXPECT_TRUE(on("bg2"));
    EXPECT_FALSE(on("bg1"));
    for (int category = 1; category <= 4; ++category) {
        ctl->InitialChoiceOFFinger(category);
        ctl->SecondSelectionForNail(1);
    }
    EXPECT_TRUE(world->find("stars")->get<ParticleEffect>()->isEmitting())
        << "the nail twinkles after a pick";
    ctl->HandBtn();
    EXPECT_TRUE(on("bg1"));
    EXPECT_FALSE(on("bg2"));
    EXPECT_FALSE(world->findAny("stars")->get<ParticleEffect>()->isEmitting());

    // Reopening the same finger is the strict case: the hand's nail 3 still carries its picks, yet
    // the large nail must start with its layers and grids off.
    ctl->FingerSelectionFuntion(3);
    for (const char* layer :
         {"FingerNailGems", "FingerNailStickers", "FingerNailTexture", "FingerNailPaint"})
        EXPECT_FALSE(on(layer)) << layer;
    for (const char* grid : kNailGrids) EXPECT_FALSE(on(grid)) << grid;
    EXPECT_TRUE(any("Nail3")->child(1)->activeSelf()) << "the hand's nail keeps its gem";

    ctl->InitialChoiceOFFinger(4);
    ctl->SecondSelectionForNail(8);
    EXPECT_TRUE(on("FingerNailGems"));
    EXPECT_EQ(image("FingerNailGems"), ctl->ListOFGems[8].path);
    // A pick after reopening goes to both places again, so gem 8 replaces gem 1 on the hand's nail
    // as well.
    EXPECT_EQ(any("Nail3")->child(1)->get<Sprite>()->image.path, ctl->ListOFGems[8].path);
}

// --- the next move ------------------------------------------------------------------------

TEST_F(DecorationTest, TheNextMoveLeadsThroughEveryCategoryToTheEndIssue14) {
    // The steps of DecorationSteps.cpp, taken out of their order as a child may.
    struct Move {
        const char* what;
        std::function<void(scene3&)> act;
        const char* next;  // the button the hint taps next, or nullptr: none
    };
    // The rows build on one another within a single visit: each act() starts from the state the
    // previous rows left, so moving or removing a row changes what the later ones expect.
    const Move moves[] = {
        {"at the start", [](scene3&) {}, "DesignBtn"},
        {"the designs' tray open", [](scene3& c) { c.InitialChoice(1); }, "Design1"},
        {"a close-up before anything else", [](scene3& c) { c.FingerSelectionFuntion(2); },
         "PaintBtn"},
        {"paint",
         [](scene3& c) {
             c.InitialChoiceOFFinger(1);
             c.SecondSelectionForNail(3);
         },
         "TextureBtn"},
        {"the rest of the close-up",
         [](scene3& c) {
             for (int category = 2; category <= 4; ++category) {
                 c.InitialChoiceOFFinger(category);
                 c.SecondSelectionForNail(0);
             }
         },
         "BackToHand"},
        {"back on the hand, the designs' tray still open", [](scene3& c) { c.HandBtn(); },
         "Design1"},
        {"designs, rings",
         [](scene3& c) {
             c.InitialChoice(1);
             c.SecondSelection(0);
             c.InitialChoice(2);
             c.SecondSelection(3);
         },
         "BraceletBtn"},
        {"a bracelet: the end, the tattoo left to the child",
         [](scene3& c) {
             c.InitialChoice(4);
             c.SecondSelection(1);
         },
         nullptr},
    };
    for (const Move& m : moves) {
        m.act(*ctl);
        frames(1);
        const auto next = ctl->nextMove();
        if (!m.next) {
            // The text after << is evaluated only when the check fails, which means that next
            // holds a value, so reading next->name is valid there. The continue keeps the lines
            // below from reading an empty one.
            EXPECT_FALSE(next.has_value()) << m.what << ": " << next->name;
            continue;
        }
        ASSERT_TRUE(next.has_value()) << m.what;
        EXPECT_EQ(next->kind, MoveKind::Tap) << m.what;
        EXPECT_EQ(next->name, m.next) << m.what;
    }
}

// --- start and end -----------------------------------------------------------------------

TEST_F(DecorationTest, EachHandHasItsHandAndFinger) {
    for (int hand = 0; hand < 4; ++hand) {
        fresh(hand);
        EXPECT_EQ(image("Hand"), ctl->TotalNumberOfHands[std::size_t(hand)].path);
        EXPECT_EQ(image("Finger"), ctl->TotalNumberOfFinger[std::size_t(hand)].path);
        // Guards against the two lists showing the same picture, which the two checks above could
        // not notice.
        EXPECT_NE(image("Hand"), image("Finger"));
        EXPECT_FLOAT_EQ(world->mainCamera()->aspect, 1.5f);
    }
    EXPECT_EQ(ctl->TotalNumberOfHands.size(), 4u);
}

TEST_F(DecorationTest, TheTitleGrowsInAndShrinksAway) {
    GameObject* txt = any("Txt");
    EXPECT_LT(txt->localScale().x, 0.5f);
    // With the frame run by fresh() this makes 63 frames, or 1.05 s, just past the growing. The
    // next 175 bring it to 238 frames, 3.97 s, just short of the 4 s at which shrinking begins.
    // After 40 more, at 4.63 s, the title must be gone.
    frames(62);  // 1 s of growing
    EXPECT_FLOAT_EQ(txt->localScale().x, 1.0f);
    frames(175);  // still waiting out the 3 s
    EXPECT_FLOAT_EQ(txt->localScale().x, 1.0f);
    frames(40);
    EXPECT_FLOAT_EQ(txt->localScale().x, 0.0f);
}

TEST_F(DecorationTest, TheEndWaitsForEveryFlagButComesWithoutATattoo) {
    bool GameManager::*const flags[] = {&GameManager::p1, &GameManager::p2, &GameManager::p3,
                                        &GameManager::p4, &GameManager::p5, &GameManager::p6,
                                        &GameManager::p7, &GameManager::p8};
    // -1 clears nothing and is the one round that must end. The others clear flag p(missing + 1),
    // so 2 clears p3 and shows that the end does wait for it, although a visit without a tattoo
    // normally has it set.
    for (int missing = -1; missing < 8; ++missing) {
        fresh();
        decorateAllButTattoo();
        // Cleared after the choices and before the next frame, because a choice would set the flag
        // again and the end is decided while frames run.
        if (missing >= 0) GameManager::Instance().*flags[missing] = false;
        frames(2);
        const bool ended = missing < 0;
        EXPECT_EQ(ctl->checking(), !ended) << "without p" << missing + 1;
        for (const char* b : {"ReplayBtn", "RateUsBtn", "HomeBtn"}) EXPECT_EQ(on(b), ended) << b;
        EXPECT_EQ(countPrefix("@ad interstitial"), ended ? 1 : 0);
    }
}

TEST_F(DecorationTest, TheEndComesOncePerVisitAtTheNextPlacement) {
    struct Case {
        int before, placement;
    };
    // The counter moves on by one and goes from 5 back to 1: 0 leads to 1, 2 to 3, and 5 to 1.
    const Case cases[] = {{0, 1}, {2, 3}, {5, 1}};
    for (const auto& c : cases) {
        fresh();
        // The counter is static and keeps its value from one visit to the next, so each case
        // writes its own starting value.
        shell::SecondSelectionScene::currentaddnumber = c.before;
        frames(3);
        EXPECT_EQ(countPrefix("@ad interstitial"), 0) << "nothing chosen yet";
        decorateAllButTattoo();
        frames(1);
        EXPECT_EQ(count("@ad interstitial " + std::to_string(c.placement)), 1)
            << "counter at " << c.before;
        EXPECT_EQ(shell::SecondSelectionScene::currentaddnumber, c.placement);
        // Choices go on after the end, but the end does not come again.
        ctl->HandBtn();
        ctl->InitialChoice(3);
        ctl->SecondSelection(1);
        ctl->FingerSelectionFuntion(4);
        ctl->InitialChoiceOFFinger(2);
        ctl->SecondSelectionForNail(3);
        frames(30);
        EXPECT_EQ(countPrefix("@ad interstitial"), 1);
        EXPECT_EQ(shell::SecondSelectionScene::currentaddnumber, c.placement);
        EXPECT_TRUE(on("Tatos"));
    }
}

TEST_F(DecorationTest, NoEndButtonLiesWithinAFingerOfTheCloseUpsBackIssue13) {
    // Issue 13: Replay sat 0.15 units below Back in the close-up and left the
    // level at once, wiping the decorated hand.
    UiSystem ui(*world);
    decorateAllButTattoo();  // ends in the close-up
    frames(2);
    // Must hold before the distances are measured: with the end buttons still hidden, finding none
    // near Back would prove nothing.
    ASSERT_FALSE(ctl->checking()) << "the end has come";
    GameObject* back = world->find("BackToHand");
    ASSERT_NE(back, nullptr);
    const std::set<std::string> near = test::buttonsNear(ui, *back, 0.8f);
    for (const char* end : {"ReplayBtn", "RateUsBtn", "HomeBtn"})
        EXPECT_EQ(near.count(end), 0u) << end;
    // On the hand view every end button takes its tap.
    ctl->HandBtn();
    for (const char* end : {"ReplayBtn", "RateUsBtn", "HomeBtn"}) {
        GameObject* b = world->find(end);
        ASSERT_NE(b, nullptr) << end;
        // The hit test at the button's centre must return the button itself, so something lying
        // over it would fail the check even though the button is active.
        EXPECT_EQ(ui.hit(test::gamePixel(b->position())), b) << end;
    }
}

TEST_F(DecorationTest, ReplayAndHomeLeaveTheLevel) {
    // The loop variable is a std::string, so the comparison with "MainMenu" is by text and not by
    // the address of a literal.
    for (const std::string scene : {"FirstSelectionScene", "MainMenu"}) {
        fresh();
        if (scene == "MainMenu")
            ctl->Home();
        else
            ctl->Replay();
        // The scene change is carried out by the frame, not by the call, so the name is read only
        // afterwards.
        world->runFrame(kDt);
        EXPECT_EQ(world->sceneName(), scene);
    }
}

// issue 7: rating the game leaves it, so it waits behind the parental gate
// like the main menu's rate button; the store page opens only once a grown-up
// has answered, and nothing goes on the log.
TEST_F(DecorationTest, Issue7RateWaitsForTheParentalGate) {
    ctl->Rateus();
    world->runFrame(kDt);
    EXPECT_EQ(count("@gate shown"), 1);
    EXPECT_EQ(countPrefix("@url"), 0);
    EXPECT_EQ(count("rate"), 0);
    // Answers the gate as a grown-up would. The address must appear in the trace as a result of
    // this call, since no further frame is run.
    ASSERT_TRUE(world->services().gate->answer(true));
    EXPECT_EQ(countPrefix("@url https://"), 1);
    EXPECT_NE(world->trace().lines().back().find("/store/apps/details?id="), std::string::npos);
}

// --- paging ----------------------------------------------------------------------------------

TEST_F(DecorationTest, TraysPageRoundAndRound) {
    struct Case {
        const char* grid;
        int items, perPage;
    };
    // The last two grids fit on one page: 8 items at 8 a page, and 6 at 8. They cover the case in
    // which turning the page must change nothing.
    const Case cases[] = {{"RingBtnGrid", 15, 5}, {"NailPaintGrid", 12, 6}, {"NailStickers", 10, 5},
                          {"NailGems", 10, 5},    {"NailGrid", 8, 8},       {"TatosBtnGrid", 6, 8}};
    any("bg2")->setActive(true);  // both views' trays at once
    for (const auto& c : cases) {
        GameObject* grid = any(c.grid);
        grid->setActive(true);
        auto* pager = grid->get<decoration::GridPager>();
        ASSERT_NE(pager, nullptr) << c.grid;
        ASSERT_EQ(int(pager->items.size()), c.items);
        // Division rounded up: 15 items at 5 give 19 / 5 = 3 pages, 12 at 6 give 17 / 6 = 2, and 6
        // at 8 give 13 / 8 = 1.
        const int pages = (c.items + c.perPage - 1) / c.perPage;
        EXPECT_EQ(pager->pages(), pages) << c.grid;
        EXPECT_EQ(pager->Next->activeSelf(), pages > 1) << c.grid;
        // Runs one turn more than there are pages, so the last round checks that the page after
        // the last is the first again.
        for (int turn = 0; turn <= pages; ++turn) {
            const int page = turn % pages;
            EXPECT_EQ(pager->page(), page) << c.grid;
            for (int i = 0; i < c.items; ++i)
                EXPECT_EQ(pager->items[std::size_t(i)]->activeSelf(), i / c.perPage == page)
                    << c.grid << " item " << i << " on page " << page;
            pager->NextPage();
        }
        // The loop has called NextPage() pages + 1 times. With 3 pages that leaves page 1; one
        // step back gives page 0 and the second wraps to page 2, the last.
        pager->PrevPage();
        pager->PrevPage();
        EXPECT_EQ(pager->page(), pages > 1 ? pages - 1 : 0)
            << c.grid << " back past the first page";
    }
}

}  // namespace
