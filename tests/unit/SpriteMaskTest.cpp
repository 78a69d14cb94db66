// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/render/SpriteMask.h"

namespace hs::test {
namespace {

constexpr std::uint32_t W = kWhite, _ = 0x00000000;

// A 30 x 20 frame at one pixel per unit: the world origin is pixel (15, 10).
class MaskDraw : public RenderFixture {
protected:
    MaskDraw() {
        // 4 x 4, opaque but for a 2 x 2 hole in the middle.
        ring = assets.png("ring.png", 4, 4, {W, W, W, W, W, _, _, W, W, _, _, W, W, W, W, W});
        red = assets.fill("red.png", 6, 6, kRed);
    }

    SpriteMask& mask(const std::string& name, const std::string& image, Vec3 at = {}) {
        GameObject& o = world->create(name);
        o.setLocalPosition(at);
        auto& m = o.add<SpriteMask>();
        m.image = Image{image};
        return m;
    }

    std::string ring, red;
};

TEST_F(MaskDraw, ChildrenShowOnlyWhereTheMaskIsOpaque) {
    struct Case {
        const char* label;
        Vec3 maskScale, childScale;
        const char* expected;  // pixels (11, 6) to (18, 13)
    } cases[] = {
        {"the child is bigger than the mask: cut to its edge and its hole",
         {1, 1, 1},
         {1, 1, 1},
         "........\n"
         "........\n"
         "..RRRR..\n"
         "..R..R..\n"
         "..R..R..\n"
         "..RRRR..\n"
         "........\n"
         "........\n"},
        // Scaled as a GPU scales it: smoothly, so the ring's edges are soft
        // (?) and only the middle of its hole is wholly clear.
        {"the mask scaled up twice: a hole of 4 x 4 (the child kept at 6 x 6)",
         {2, 2, 1},
         {0.5f, 0.5f, 1},
         "........\n"
         ".??????.\n"
         ".??????.\n"
         ".??..??.\n"
         ".??..??.\n"
         ".??????.\n"
         ".??????.\n"
         "........\n"},
    };
    for (const auto& c : cases) {
        auto& m = mask("Nail", ring);
        m.gameObject().setLocalScale(c.maskScale);
        sprite("Sticker", red, {}, &m.gameObject()).gameObject().setLocalScale(c.childScale);
        renderer.draw(*world);
        EXPECT_EQ(region(11, 6, 8, 8), c.expected) << c.label;
        world->destroy(m.gameObject());
        world->runFrame(1 / 60.0f);
    }
}

TEST_F(MaskDraw, OnlyTheSubtreeIsClipped) {
    auto& m = mask("Nail", ring);
    // The mask object's own sprite and an unmasked sibling are drawn whole;
    // a grandchild and a particle effect below the mask are clipped.
    auto& own = m.gameObject().add<Sprite>();
    own.image = Image{assets.fill("blue.png", 2, 8, kBlue)};
    own.order = -1;
    GameObject& group = world->create("Group", &m.gameObject());
    sprite("Grandchild", red, {}, &group);
    sprite("Sibling", assets.fill("green.png", 8, 2, kGreen), {0, 4, 0});
    GameObject& fx = world->create("Fx", &group);
    fx.setLocalPosition({-2, -2, 0});
    auto& e = fx.add<ParticleEffect>();
    e.image = Image{assets.fill("yellow.png", 2, 2, kYellow)};
    e.order = 1;
    e.burst = 1;
    e.speed = 0;
    e.play();
    renderer.draw(*world);
    // The mask covers (13, 8) to (16, 11); the blue shows through its hole.
    EXPECT_EQ(region(10, 4, 10, 10),
              "..........\n"
              ".GGGGGGGG.\n"
              ".GGGGGGGG.\n"
              "....BB....\n"
              "...RRRR...\n"
              "...RBBR...\n"
              "...RBBR...\n"
              "...YRRR...\n"  // the particle's corner that is inside the mask
              "....BB....\n"
              "....BB....\n");
}

TEST_F(MaskDraw, TheLayerTakesItsOrderAmongTheOtherSprites) {
    struct Case {
        const char* label;
        bool ownSprite;
        int ownOrder, blueOrder;
        const char* expected;  // pixels (13, 9) to (16, 9): ring, hole, hole, ring under the blue
    } cases[] = {
        {"at the lowest child order (1), under the blue", false, 0, 2, "R..B"},
        {"at the lowest child order (1), over the blue", false, 0, 0, "R..R"},
        {"at the mask's own sprite's order (5)", true, 5, 2, "RYYR"},
        {"at the mask's own sprite's order (-3)", true, -3, 2, "RYYB"},
    };
    for (const auto& c : cases) {
        auto& m = mask("Nail", ring);
        if (c.ownSprite) {
            auto& own = m.gameObject().add<Sprite>();
            own.image = Image{assets.fill("yellow.png", 2, 2, kYellow)};
            own.order = c.ownOrder;
        }
        // First in the hierarchy but higher in order: the red stays on top of the green.
        sprite("High", red, {}, &m.gameObject()).order = 3;
        sprite("Low", assets.fill("green.png", 6, 6, kGreen), {}, &m.gameObject()).order = 1;
        auto& blue = sprite("Over", assets.fill("blue.png", 2, 2, kBlue), {2, 0, 0});
        blue.order = c.blueOrder;
        renderer.draw(*world);
        EXPECT_EQ(region(13, 9, 4, 1), std::string(c.expected) + "\n") << c.label;
        world->destroy(m.gameObject());
        world->destroy(blue.gameObject());
        world->runFrame(1 / 60.0f);
    }
}

TEST_F(MaskDraw, MaskAlphaScalesTheChildAndTheFrameEdgeCutsTheLayer) {
    // Half-transparent mask: the same blend as a half-transparent sprite.
    auto& m = mask("Soft", assets.fill("half.png", 2, 2, 0x80ffffff), {-5, 0, 0});
    sprite("Child", red, {}, &m.gameObject());
    auto& plain = sprite("Plain", assets.fill("red2.png", 2, 2, kRed), {5, 0, 0});
    plain.color.a = 128 / 255.0f;
    renderer.draw(*world);
    const std::uint32_t masked = at(10, 10), direct = at(20, 10);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int(masked >> shift & 0xff), int(direct >> shift & 0xff), 1) << shift;
    EXPECT_EQ(at(8, 10), kBack) << "outside the mask";

    // Half off the left edge of the frame: the visible part is exact.
    auto& edge = mask("Edge", ring, {-15, 0, 0});  // pixels -2 .. 1
    sprite("Child", red, {}, &edge.gameObject());
    renderer.draw(*world);
    EXPECT_EQ(region(0, 8, 4, 4),
              "RR..\n"
              ".R..\n"
              ".R..\n"
              "RR..\n");
    // Wholly outside: nothing drawn, nothing broken.
    edge.gameObject().setLocalPosition({-40, 0, 0});
    renderer.draw(*world);
    EXPECT_EQ(region(0, 8, 4, 4), "....\n....\n....\n....\n");
}

}  // namespace
}  // namespace hs::test
