// SPDX-License-Identifier: MIT
// The decoration level on its real scene: the choice grids, the ring places,
// the nail that the close-up decorates, the end once per visit, the title,
// the end buttons, and the paging of the choice trays.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "decoration/DecorationLevel.h"
#include "decoration/DecorationSteps.h"
#include "decoration/GridPager.h"
#include "game/Game.h"
#include "platform/ads/HouseAds.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "shell/Session.h"

using namespace hs;
using decoration::DecorationLevel;

namespace {

// Drives the decoration controller by calling its methods directly, then reads the result back
// from the scene's objects, the flags in GameManager and the lines of the world's trace. Each test
// starts in a newly loaded Scene3, and loops call fresh() again where a case must not inherit the
// choices of the one before. A pick takes two calls: the category first, then the number within
// it, with one pair of methods for the hand view and another for the close-up. Results decided per
// frame, such as the end or a scene change, show only after the world has run a frame. GameManager
// and the advert counter live outside the world, so they are reset or set by hand.
constexpr float kDt = 1.0f / 60;

class DecorationTest : public ::testing::Test {
protected:
    // GoogleTest runs this before each test body, so a test that needs only one visit never calls
    // fresh() itself.
    void SetUp() override { fresh(); }

    /// A new visit with the hand `hand`.
    void fresh(int hand = 0) {
        world.reset();
        world = test::makeGameWorld();
        shell::session(*world).hand = hand;
        ASSERT_EQ(world->loadSceneNow("Scene3"), std::nullopt);
        world->runFrame(kDt);
        ctl = world->find("Scene3")->get<DecorationLevel>();
        ASSERT_NE(ctl, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kDt);
    }
    int count(const std::string& line) const {
        const auto& l = world->trace().lines();
        return int(std::count(l.begin(), l.end(), line));
    }
    int countPrefix(const std::string& prefix) const {
        const auto& l = world->trace().lines();
        return int(std::count_if(l.begin(), l.end(),
                                 [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    GameObject* any(const std::string& name) const {
        GameObject* o = world->findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    bool on(const std::string& name) const { return any(name)->activeSelf(); }
    std::string image(const std::string& name) const {
        return any(name)->get<Sprite>()->image.path;
    }
    Color tint(const std::string& name) const { return any(name)->get<Sprite>()->color; }
    std::string mask(const std::string& name) const {
        return any(name)->get<SpriteMask>()->image.path;
    }

    /// The category's row of the table has been done.
    bool used(std::string_view what) const {
        const auto rows = ctl->runner().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].what == what) return ctl->runner().done(i);
        ADD_FAILURE() << "no row " << what;
        return false;
    }
    bool ended() const { return ctl->runner().current()->what == "end"; }

    // One choice in each category but the tattoo (and but `skip`: 1..4 on
    // the hand, 5..8 on the nail), from the hand view.
    void decorateAllButTattoo(int skip = 0) {
        for (int category : {1, 2, 4}) {
            if (category == skip) continue;
            ctl->openHandCategory(category);
            ctl->pickOnHand(category == 2 ? 16 : 0);  // ring 16 selects no place, still counts
        }
        ctl->openCloseUp(1);
        for (int category = 1; category <= 4; ++category) {
            if (category + 4 == skip) continue;
            ctl->openNailCategory(category);
            ctl->pickOnNail(0);
        }
    }

    std::unique_ptr<World> world;
    DecorationLevel* ctl = nullptr;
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
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 0}, {5, 0}, {-1, 0}};
    for (bool closeUp : {false, true}) {
        for (const auto& c : cases) {
            fresh();
            if (closeUp) ctl->openCloseUp(2);
            const auto choose = [&](int t) {
                closeUp ? ctl->openNailCategory(t) : ctl->openHandCategory(t);
            };
            choose(3);
            choose(c.temp);
            const int expected = c.shown ? c.shown : 3;
            const auto& grids = closeUp ? kNailGrids : kHandGrids;
            for (int g = 0; g < 4; ++g)
                EXPECT_EQ(on(grids[g]), g + 1 == expected) << grids[g] << " after " << c.temp;
            EXPECT_EQ(closeUp ? ctl->nailCategory() : ctl->handCategory(), c.temp)
                << "the category is kept whatever its number";
        }
    }
}

TEST_F(DecorationTest, OnlyThePaintGridTintsTheSwatches) {
    for (int temp : {2, 3, 4, 1}) {
        fresh();
        ctl->openCloseUp(1);
        ctl->openNailCategory(temp);
        ASSERT_EQ(ctl->swatches.size(), ctl->paints.size());
        for (std::size_t i = 0; i < ctl->swatches.size(); ++i) {
            const Color got = ctl->swatches[i]->get<UIImage>()->color;
            const Color want = temp == 1 ? ctl->paints[i] : Color{1, 1, 1, 1};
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
        const char* expected = nullptr;
        if (temp == 2 || temp == 14) expected = "Ring1";
        if (temp == 5 || temp == 6 || temp == 8 || temp == 10) expected = "Ring2";
        if (temp == 1 || temp == 4 || temp == 7 || temp == 9 || temp == 11 || temp == 12)
            expected = "Ring3";
        if (temp == 3 || temp == 13 || temp == 15) expected = "Ring4";
        ctl->openHandCategory(2);
        ctl->pickOnHand(temp);
        EXPECT_TRUE(used("rings")) << "ring " << temp << " counts even without a place";
        for (const char* place : places) {
            const bool here = expected && std::string(place) == expected;
            EXPECT_EQ(on(place), here) << "ring " << temp << " on " << place;
            if (here)
                EXPECT_EQ(image(place), ctl->rings[std::size_t(temp)].path) << "ring " << temp;
        }
    }
}

TEST_F(DecorationTest, RingsReplaceOnTheirPlaceAndStaySideBySideOnOthers) {
    ctl->openHandCategory(2);
    ctl->pickOnHand(2);   // Ring1
    ctl->pickOnHand(5);   // Ring2
    ctl->pickOnHand(14);  // Ring1 again
    EXPECT_EQ(image("Ring1"), "sprites/level3/ring14.png");
    EXPECT_EQ(image("Ring2"), "sprites/level3/ring5.png");
    EXPECT_TRUE(on("Ring1") && on("Ring2"));
    EXPECT_FALSE(on("Ring3") || on("Ring4"));
}

TEST_F(DecorationTest, TattooAndBraceletAppearWithTheirPick) {
    struct Case {
        int category;
        const char* place;
        const char* row;
    };
    const Case cases[] = {{3, "Tatos", "a tattoo"}, {4, "Braclet", "bracelets"}};
    for (const auto& c : cases) {
        fresh();
        EXPECT_FALSE(used(c.row));
        EXPECT_FALSE(on(c.place));
        ctl->openHandCategory(c.category);
        ctl->pickOnHand(5);
        EXPECT_TRUE(on(c.place));
        const auto& list = c.category == 3 ? ctl->tattoos : ctl->bracelets;
        EXPECT_EQ(image(c.place), list[5].path);
        EXPECT_TRUE(used(c.row));
    }
}

TEST_F(DecorationTest, ASecondNailDesignKeepsTintsAndChildren) {
    ctl->openHandCategory(1);
    ctl->pickOnHand(0);
    ctl->openCloseUp(2);
    ctl->openNailCategory(1);
    ctl->pickOnNail(3);
    ctl->openNailCategory(3);
    ctl->pickOnNail(4);
    ctl->backToHand();

    ctl->openHandCategory(1);
    ctl->pickOnHand(6);
    const std::string design = ctl->designs[6].path;
    for (int k = 1; k <= 5; ++k) {
        const std::string nail = "Nail" + std::to_string(k);
        EXPECT_TRUE(on(nail));
        EXPECT_EQ(image(nail), design) << nail;
        if (k <= 4) EXPECT_EQ(mask(nail), design) << nail << " is clipped by the new shape";
    }
    EXPECT_EQ(any("Nail5")->get<SpriteMask>(), nullptr)
        << "the little finger's nail has no mask to change";
    EXPECT_EQ(tint("Nail2").r, ctl->paints[3].r);
    EXPECT_EQ(tint("Nail2").g, ctl->paints[3].g);
    EXPECT_EQ(tint("Nail1").g, 1.0f) << "only the painted nail is tinted";
    EXPECT_TRUE(any("Nail2")->child(0)->activeSelf());
    EXPECT_EQ(any("Nail2")->child(0)->get<Sprite>()->image.path, ctl->stickers[4].path);
}

TEST_F(DecorationTest, PicksOutsideTheCategoriesChangeNothing) {
    ctl->pickOnHand(1);  // no category yet
    ctl->openNailCategory(7);
    ctl->openCloseUp(1);
    ctl->pickOnNail(1);
    for (std::size_t i = 0; i < ctl->runner().rows().size(); ++i)
        EXPECT_FALSE(ctl->runner().done(i)) << ctl->runner().rows()[i].what;
    EXPECT_FALSE(on("Nail1") || on("FingerNailPaint") || on("FingerNailGems"));
}

// --- the close-up --------------------------------------------------------------------------

TEST_F(DecorationTest, TheCloseUpDecoratesNailKOfTheHand) {
    for (int selection = 0; selection <= 6; ++selection) {
        fresh();
        ctl->openHandCategory(1);
        ctl->pickOnHand(0);  // the nails show
        ctl->openCloseUp(selection);
        EXPECT_EQ(ctl->closeUpNail(), selection);
        ctl->openNailCategory(4);
        ctl->pickOnNail(2);
        ctl->openNailCategory(2);
        ctl->pickOnNail(5);
        ctl->openNailCategory(1);
        ctl->pickOnNail(7);
        EXPECT_TRUE(on("FingerNailGems")) << selection;
        EXPECT_EQ(image("FingerNailGems"), ctl->gems[2].path);
        EXPECT_EQ(image("FingerNailTexture"), ctl->textures[5].path);
        EXPECT_EQ(tint("FingerNailPaint").r, ctl->paints[7].r);
        for (int k = 1; k <= 5; ++k) {
            GameObject* nail = any("Nail" + std::to_string(k));
            const bool chosen = k == selection;
            EXPECT_EQ(nail->child(1)->activeSelf(), chosen)
                << "gem, nail " << k << ", selection " << selection;
            EXPECT_EQ(nail->child(2)->activeSelf(), chosen)
                << "texture, nail " << k << ", selection " << selection;
            EXPECT_FALSE(nail->child(0)->activeSelf()) << "no sticker was chosen";
            if (chosen) {
                EXPECT_EQ(nail->child(1)->get<Sprite>()->image.path, ctl->gems[2].path);
                EXPECT_EQ(nail->child(2)->get<Sprite>()->image.path, ctl->textures[5].path);
                EXPECT_EQ(nail->get<Sprite>()->color.r, ctl->paints[7].r);
            } else {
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
            ctl->openHandCategory(1);
            ctl->pickOnHand(5);
        }
        ctl->openCloseUp(3);
        // Paint, sticker and gem (the texture comes below: it would speckle the paint).
        for (int category : {1, 3, 4}) {
            ctl->openNailCategory(category);
            ctl->pickOnNail(category == 1 ? kPurple : 0);
        }
        ctl->backToHand();
        for (const char* layer : {"Nail3Paint", "Nail3Sticker", "Nail3Gem"})
            EXPECT_TRUE(any(layer)->activeInHierarchy()) << layer;
        EXPECT_FALSE(any("Nail2Paint")->activeInHierarchy()) << "the other nails stay as they were";
        // The first picks' sparkles have flown.
        for (int i = 0; i < 60; ++i) world->runFrame(1.0f / 60);

        Renderer frame;
        frame.draw(*world);
        const Color c = ctl->paints[kPurple];
        const std::uint32_t rgb = std::uint32_t(c.r * 255 + 0.5f) << 16 |
                                  std::uint32_t(c.g * 255 + 0.5f) << 8 |
                                  std::uint32_t(c.b * 255 + 0.5f);
        // The nail's middle, beside the sticker and gem, shows the paint as the close-up does.
        const Vec3 at = any("Nail3")->toWorld({0.1f, 0, 0});
        EXPECT_GT(test::shareNear(frame, at, 0.05f, rgb, 20), 0.6f);

        ctl->openCloseUp(3);
        ctl->openNailCategory(2);
        ctl->pickOnNail(0);
        ctl->backToHand();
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
    const auto luma = [](float r, float g, float b) {
        return 0.2126f * r + 0.7152f * g + 0.0722f * b;
    };
    for (const Image& texture : ctl->textures) {
        int tw = 0, th = 0;
        std::vector<std::uint32_t> marks;
        ASSERT_TRUE(readPng(std::string(HANDSPA_ASSETS) + "/" + texture.path, tw, th, marks));
        ASSERT_EQ(tw * th, w * h) << texture.path << " lies on the close-up nail's paint";
        for (const Color& colour : ctl->paints) {
            int nail = 0, seen = 0;
            for (std::size_t i = 0; i < paint.size(); ++i) {
                if ((paint[i] >> 24) < 250) continue;
                const auto ch = [](std::uint32_t p, int shift) {
                    return float((p >> shift) & 0xff);
                };
                const float r = ch(paint[i], 16) * colour.r, g = ch(paint[i], 8) * colour.g,
                            b = ch(paint[i], 0) * colour.b;
                const float a = ch(marks[i], 24) / 255;
                const float over =
                    luma(ch(marks[i], 16) * a + r * (1 - a), ch(marks[i], 8) * a + g * (1 - a),
                         ch(marks[i], 0) * a + b * (1 - a));
                ++nail;
                seen += std::abs(over - luma(r, g, b)) >= 24;
            }
            EXPECT_GE(float(seen) / float(nail), 0.03f)
                << texture.path << " on (" << colour.r << ", " << colour.g << ", " << colour.b
                << ")";
        }
    }
}

TEST_F(DecorationTest, EachTexturesIconShowsWhatItPaintsIssue25) {
    // Issue 25: the icons showed their marks on a paint of their own (blue
    // dots, green checks), while a texture tints nothing: the blue one gave
    // white dots on a pink nail. Each icon's nail must look like its texture
    // over the bare nail bed, and more like it than like any other texture.
    // make_level3.py draws the icon's nail 73.6 x 85.4 px around (72, 66) of
    // its 144 px picture; the texture is the close-up nail, 146.3 x 169.7 px
    // around its pivot.
    constexpr float kIconW = 73.6f, kIconH = 85.4f, kNailW = 146.32f, kNailH = 169.73f;
    constexpr std::uint32_t kBed = 0xffd3dc;  // the nail bed, under a texture on a bare nail
    struct Png {
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
    };
    auto read = [](const std::string& path) {
        Png p;
        EXPECT_TRUE(readPng(std::string(HANDSPA_ASSETS) + "/" + path, p.w, p.h, p.px)) << path;
        return p;
    };
    auto ch = [](std::uint32_t p, int shift) { return float((p >> shift) & 0xff); };
    // The inner part of the nail, clear of its rim: fractions of its size.
    std::vector<std::pair<float, float>> spots;
    for (float fy = -0.38f; fy <= 0.38f; fy += 0.02f)
        for (float fx = -0.36f; fx <= 0.36f; fx += 0.02f) spots.emplace_back(fx, fy);
    // A texture over the bare nail, averaged over the icon pixel's footprint.
    auto painted = [&](const Png& t, float fx, float fy, int shift) {
        const float cx = 0.4977f * float(t.w) + fx * kNailW,
                    cy = 0.4993f * float(t.h) + fy * kNailH;
        float sum = 0;
        int n = 0;
        for (int y = int(cy - 1); y <= int(cy + 1); ++y)
            for (int x = int(cx - 1); x <= int(cx + 1); ++x) {
                const std::uint32_t p = t.px[std::size_t(y * t.w + x)];
                const float a = ch(p, 24) / 255;
                sum += ch(p, shift) * a + ch(kBed, shift) * (1 - a);
                ++n;
            }
        return sum / float(n);
    };
    auto icon = [&](const Png& p, float fx, float fy, int shift) {
        const int x = int(72 + fx * kIconW), y = int(66 + fy * kIconH);
        return ch(p.px[std::size_t(y * p.w + x)], shift);
    };
    std::vector<Png> textures, icons;
    for (int i = 1; i <= 8; ++i) {
        GameObject* button = any("Texture" + std::to_string(i));
        ASSERT_NE(button, nullptr);
        const Call& pick = button->get<Button>()->onClick;
        ASSERT_LT(std::size_t(pick.arg), ctl->textures.size());
        textures.push_back(read(ctl->textures[std::size_t(pick.arg)].path));
        icons.push_back(read(button->get<UIImage>()->image.path));
        ASSERT_EQ(icons.back().w, 144);
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        std::vector<float> apart;  // the mean difference from each texture, per channel
        for (const Png& t : textures) {
            float sum = 0;
            for (auto [fx, fy] : spots)
                for (int shift : {16, 8, 0})
                    sum += std::abs(icon(icons[i], fx, fy, shift) - painted(t, fx, fy, shift));
            apart.push_back(sum / float(spots.size() * 3));
        }
        EXPECT_LT(apart[i], 14.0f) << "icon " << i + 1;
        for (std::size_t j = 0; j < apart.size(); ++j)
            if (j != i)
                EXPECT_LT(apart[i], apart[j])
                    << "icon " << i + 1 << " looks like texture " << j + 1;
    }
}

TEST_F(DecorationTest, TheCloseUpOpensOnItsNailAsTheHandShowsItWithItsTraysClosed) {
    ctl->openCloseUp(3);
    EXPECT_TRUE(on("bg2"));
    EXPECT_FALSE(on("bg1"));
    for (int category = 1; category <= 4; ++category) {
        ctl->openNailCategory(category);
        ctl->pickOnNail(1);
    }
    EXPECT_TRUE(world->find("stars")->get<ParticleEffect>()->isEmitting())
        << "the nail twinkles after a pick";
    ctl->backToHand();
    EXPECT_TRUE(on("bg1"));
    EXPECT_FALSE(on("bg2"));
    EXPECT_FALSE(world->findAny("stars")->get<ParticleEffect>()->isEmitting());

    // Another nail, with nothing on it yet: bare.
    const char* const layers[] = {"FingerNailGems", "FingerNailStickers", "FingerNailTexture",
                                  "FingerNailPaint", "FingerNailDesign"};
    ctl->openCloseUp(4);
    for (const char* layer : layers) EXPECT_FALSE(on(layer)) << layer;
    ctl->backToHand();
    // Nail 3 again: as its picks left it (issue 25: it opened bare).
    ctl->openCloseUp(3);
    for (const char* grid : kNailGrids) EXPECT_FALSE(on(grid)) << grid;
    EXPECT_TRUE(on("FingerNailGems"));
    EXPECT_EQ(image("FingerNailGems"), ctl->gems[1].path);
    EXPECT_EQ(image("FingerNailStickers"), ctl->stickers[1].path);
    EXPECT_EQ(image("FingerNailTexture"), ctl->textures[1].path);
    EXPECT_TRUE(on("FingerNailPaint"));
    EXPECT_EQ(tint("FingerNailPaint").r, ctl->paints[1].r);
    EXPECT_FALSE(on("FingerNailDesign")) << "no design chosen";

    ctl->openNailCategory(4);
    ctl->pickOnNail(8);
    EXPECT_TRUE(on("FingerNailGems"));
    EXPECT_EQ(image("FingerNailGems"), ctl->gems[8].path);
    EXPECT_EQ(any("Nail3")->child(1)->get<Sprite>()->image.path, ctl->gems[8].path);
}

TEST_F(DecorationTest, TheCloseUpShowsTheDesignChosenOnTheHandIssue25) {
    // Issue 25: a zigzag on the hand was a plain pink nail in the close-up.
    // The close-up nail shows the hand nail's design, drawn at its own size,
    // under the paint when there is paint, as the hand shows it.
    const int kZigzag = 5;
    ASSERT_EQ(ctl->closeUpDesigns.size(), ctl->designs.size());
    ctl->openHandCategory(1);
    ctl->pickOnHand(kZigzag);
    ctl->openCloseUp(2);
    EXPECT_TRUE(on("FingerNailDesign"));
    EXPECT_EQ(image("FingerNailDesign"), ctl->closeUpDesigns[kZigzag].path);
    EXPECT_FALSE(on("FingerNailPaint"));
    // Drawn: the zigzag's yellow ground fills the close-up nail's middle.
    {
        Renderer frame;
        frame.draw(*world);
        const Vec3 at = any("Finger")->position();
        EXPECT_GT(test::shareNear(frame, at + Vec3{0.3f, 0.25f, 0}, 0.08f, 0xffd95a, 24), 0.5f);
        EXPECT_LT(test::shareNear(frame, at + Vec3{0.3f, 0.25f, 0}, 0.08f, 0xffd3dc, 16), 0.05f)
            << "not the bare nail bed";
    }
    // Painted in the close-up, the paint covers the design there and on the
    // hand; the next visit shows both as they are.
    ctl->openNailCategory(1);
    ctl->pickOnNail(10);
    ctl->backToHand();
    ctl->openCloseUp(2);
    EXPECT_TRUE(on("FingerNailDesign"));
    EXPECT_TRUE(on("FingerNailPaint"));
    EXPECT_EQ(tint("FingerNailPaint").r, any("Nail2Paint")->get<Sprite>()->color.r);
    const auto& fingerKids = any("Finger")->children();
    const auto at = [&](const char* name) {
        return std::find(fingerKids.begin(), fingerKids.end(), any(name)) - fingerKids.begin();
    };
    EXPECT_EQ(any("FingerNailDesign")->get<Sprite>()->order,
              any("FingerNailPaint")->get<Sprite>()->order);
    EXPECT_LT(at("FingerNailDesign"), at("FingerNailPaint")) << "the paint is drawn over it";
    // A new design on the hand shows at the next opening.
    ctl->backToHand();
    ctl->openHandCategory(1);
    ctl->pickOnHand(0);
    ctl->openCloseUp(5);
    EXPECT_EQ(image("FingerNailDesign"), ctl->closeUpDesigns[0].path);
    EXPECT_FALSE(on("FingerNailPaint")) << "nail 5 was never painted";
}

// --- the next move ------------------------------------------------------------------------

TEST_F(DecorationTest, TheNextMoveLeadsThroughEveryCategoryToTheEndIssue14) {
    // The steps of DecorationSteps.cpp, taken out of their order as a child may.
    struct Move {
        const char* what;
        std::function<void(DecorationLevel&)> act;
        const char* next;  // the button the hint taps next, or nullptr: none
    };
    const Move moves[] = {
        {"at the start", [](DecorationLevel&) {}, "DesignBtn"},
        // The middle of the tray: the hint hand has room around it (issue 25).
        {"the designs' tray open", [](DecorationLevel& c) { c.openHandCategory(1); }, "Design4"},
        {"a close-up before anything else", [](DecorationLevel& c) { c.openCloseUp(2); },
         "PaintBtn"},
        {"paint",
         [](DecorationLevel& c) {
             c.openNailCategory(1);
             c.pickOnNail(3);
         },
         "TextureBtn"},
        {"the rest of the close-up",
         [](DecorationLevel& c) {
             for (int category = 2; category <= 4; ++category) {
                 c.openNailCategory(category);
                 c.pickOnNail(0);
             }
         },
         "BackToHand"},
        {"back on the hand, the designs' tray still open",
         [](DecorationLevel& c) { c.backToHand(); }, "Design4"},
        {"designs, rings",
         [](DecorationLevel& c) {
             c.openHandCategory(1);
             c.pickOnHand(0);
             c.openHandCategory(2);
             c.pickOnHand(3);
         },
         "BraceletBtn"},
        {"a bracelet: the end, the tattoo left to the child: play again",
         [](DecorationLevel& c) {
             c.openHandCategory(4);
             c.pickOnHand(1);
         },
         "ReplayBtn"},
    };
    for (const Move& m : moves) {
        m.act(*ctl);
        frames(1);
        const auto next = ctl->nextMove();
        if (!m.next) {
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
        EXPECT_EQ(image("Hand"), ctl->hands[std::size_t(hand)].path);
        EXPECT_EQ(image("Finger"), ctl->fingers[std::size_t(hand)].path);
        EXPECT_NE(image("Hand"), image("Finger"));
        EXPECT_FLOAT_EQ(world->mainCamera()->aspect, 1.5f);
    }
    EXPECT_EQ(ctl->hands.size(), 4u);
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

TEST_F(DecorationTest, TheEndWaitsForEveryCategoryButComesWithoutATattoo) {
    for (int skipped = 0; skipped <= 8; ++skipped) {
        if (skipped == 3) continue;  // the tattoo is never needed
        fresh();
        decorateAllButTattoo(skipped);
        frames(2);
        const bool end = skipped == 0;
        EXPECT_EQ(ended(), end) << "without category " << skipped;
        for (const char* b : {"ReplayBtn", "RateUsBtn", "HomeBtn"}) EXPECT_EQ(on(b), end) << b;
        EXPECT_EQ(countPrefix("@ad interstitial"), end ? 1 : 0);
        EXPECT_EQ(countPrefix("@sound task"), end ? 1 : 0) << "the praise of the whole hand";
    }
}

TEST_F(DecorationTest, TheEndComesOncePerVisitAtTheNextPlacement) {
    struct Case {
        int before, placement;
    };
    const Case cases[] = {{0, 1}, {2, 3}, {5, 1}};
    for (const auto& c : cases) {
        fresh();
        shell::session(*world).placement = c.before;
        frames(3);
        EXPECT_EQ(countPrefix("@ad interstitial"), 0) << "nothing chosen yet";
        decorateAllButTattoo();
        frames(1);
        EXPECT_EQ(count("@ad interstitial " + std::to_string(c.placement)), 1)
            << "counter at " << c.before;
        EXPECT_EQ(shell::session(*world).placement, c.placement);
        // Choices go on after the end, but the end does not come again.
        ctl->backToHand();
        ctl->openHandCategory(3);
        ctl->pickOnHand(1);
        ctl->openCloseUp(4);
        ctl->openNailCategory(2);
        ctl->pickOnNail(3);
        frames(30);
        EXPECT_EQ(countPrefix("@ad interstitial"), 1);
        EXPECT_EQ(shell::session(*world).placement, c.placement);
        EXPECT_TRUE(on("Tatos"));
    }
}

// Issue 25: after the last pick in the close-up, the end buttons stayed on
// the hand view: the child in the close-up saw neither them nor a hint.
// Issue 13: Replay sat 0.15 units below Back in the close-up and left the
// level at once, wiping the decorated hand.
TEST_F(DecorationTest, TheEndButtonsShowInTheViewTheChildIsInAndKeepOffBackIssue25) {
    UiSystem ui(*world);
    decorateAllButTattoo();  // ends in the close-up
    frames(2);
    ASSERT_TRUE(ended()) << "the end has come";
    GameObject* back = world->find("BackToHand");
    ASSERT_NE(back, nullptr);
    const std::set<std::string> near = test::buttonsNear(ui, *back, 0.8f);
    for (const char* end : {"ReplayBtn", "RateUsBtn", "HomeBtn"})
        EXPECT_EQ(near.count(end), 0u) << end;
    for (int view = 0; view < 2; ++view) {
        SCOPED_TRACE(view == 0 ? "in the close-up" : "on the hand view");
        if (view == 1) ctl->backToHand();
        frames(1);
        // Every end button shows and takes its tap there, and the hint taps replay.
        for (const char* end : {"ReplayBtn", "RateUsBtn", "HomeBtn"}) {
            GameObject* b = world->find(end);
            ASSERT_NE(b, nullptr) << end;
            EXPECT_EQ(ui.hit(test::gamePixel(b->position())), b) << end;
        }
        const auto move = ctl->nextMove();
        ASSERT_TRUE(move.has_value());
        EXPECT_EQ(move->name, "ReplayBtn");
    }
}

// The end's interstitial comes first; the end buttons and the praise once
// the child has closed it.
TEST_F(DecorationTest, TheEndButtonsAndThePraiseWaitForTheAdToCloseIssue25) {
    UiSystem ui(*world);
    Renderer renderer;
    HouseAds& ads = HouseAds::install(*world, renderer, ui, true);
    ads.init(true);
    decorateAllButTattoo();
    frames(5);
    ASSERT_TRUE(ads.interstitialShowing());
    for (const char* end : {"ReplayBtn", "RateUsBtn", "HomeBtn"}) EXPECT_FALSE(on(end)) << end;
    EXPECT_EQ(countPrefix("@sound task"), 0);
    EXPECT_FALSE(ctl->nextMove().has_value()) << "nothing to hint under the ad";
    ads.pointer(PointerSystem::Phase::Press, HouseAds::kCloseAt);
    frames(10);
    for (const char* end : {"ReplayBtn", "RateUsBtn", "HomeBtn"}) EXPECT_TRUE(on(end)) << end;
    EXPECT_EQ(countPrefix("@sound task"), 1);
}

TEST_F(DecorationTest, ReplayAndHomeLeaveTheLevel) {
    for (const std::string scene : {"FirstSelectionScene", "MainMenu"}) {
        fresh();
        if (scene == "MainMenu")
            ctl->home();
        else
            ctl->replay();
        world->runFrame(kDt);
        EXPECT_EQ(world->sceneName(), scene);
    }
}

// issue 7: rating the game leaves it, so it waits behind the parental gate
// like the main menu's rate button; the store page opens only once a grown-up
// has answered, and nothing goes on the log.
TEST_F(DecorationTest, Issue7RateWaitsForTheParentalGate) {
    ctl->rate();
    world->runFrame(kDt);
    EXPECT_EQ(count("@gate shown"), 1);
    EXPECT_EQ(countPrefix("@url"), 0);
    EXPECT_EQ(count("rate"), 0);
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
