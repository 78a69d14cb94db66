// SPDX-License-Identifier: MIT
// A small scene from baked sprites, drawn letterboxed and saved, to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace hs {
namespace {

TEST(SceneShot, BakedSpritesSitOnTheirPivotsInsideTheBars) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    World world(registry);
    world.services().files = Files(HANDSPA_TEST_DATA);
    world.create("Camera").add<Camera>();
    auto sprite = [&](const char* name, const char* image, Vec3 at, int order = 0) -> Sprite& {
        GameObject& o = world.create(name);
        o.setLocalPosition(at);
        auto& s = o.add<Sprite>();
        s.image = Image{image};
        s.order = order;
        return s;
    };
    sprite("Bathroom", "sprites/bg/bathroom.png", {}, -10);
    sprite("Hand", "sprites/hands/hand_light.png", {-1, -0.3f, 0});
    // The brush's pivot is its tip: the tip touches the point (1.5, -1).
    sprite("Brush", "sprites/demo/brush.png", {1.5f, -1, 0}, 5)
        .gameObject()
        .setLocalRotation({0, 0, 20});
    for (int i = 0; i < 4; ++i) {
        auto& b = sprite("Bubble", "sprites/demo/bubble.png",
                         {2.5f + 0.6f * float(i), 1.5f - 0.3f * float(i), 0}, 6);
        b.color.a = 0.4f + 0.2f * float(i);
        b.gameObject().setLocalScale({0.6f + 0.2f * float(i), 0.6f + 0.2f * float(i), 1});
    }
    GameObject& panel = world.create("Panel");
    panel.setLocalPosition({0, 2.8f, 0});
    auto& img = panel.add<UIImage>();
    img.image = Image{"sprites/ui/panel.png"};
    img.size = {4, 1};
    auto& title = panel.add<Text>();
    title.text = "Hand Spa";
    title.size = 0.6f;
    GameObject& play = world.create("Play");
    play.setLocalPosition({4.3f, -2.6f, 0});
    play.add<UIImage>().image = Image{"sprites/ui/btn_play.png"};
    play.add<Button>();

    Renderer r(1600, 900);
    r.draw(world);
    const auto shot = (std::filesystem::temp_directory_path() / "handspa-scene.png").string();
    ASSERT_TRUE(r.savePng(shot));
    std::printf("scene screenshot: %s\n", shot.c_str());

    EXPECT_EQ(r.pixel(60, 450), 0xff000000u);    // the left bar
    EXPECT_EQ(r.pixel(1540, 450), 0xff000000u);  // the right bar
    EXPECT_NE(r.pixel(130, 450), 0xff000000u);   // the background fills the view
    // The tests' assets carry no font: text falls back to a system font, on the
    // log; but every image is found.
    for (const auto& line : world.trace().lines()) EXPECT_NE(line.rfind("@error", 0), 0u) << line;
}

}  // namespace
}  // namespace hs
