// SPDX-License-Identifier: MIT
// What a parent sees on the real scenes: the banner keeps off the hand, the
// tools and their work, texts keep clear of outlines, the loading bar fills
// its track with round ends, and the ad placeholders read well.
#include <gtest/gtest.h>

#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "decoration/DecorationLevel.h"
#include "platform/ads/HouseAds.h"
#include "platform/ads/NativeAdArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

using namespace hs;

namespace {

constexpr float kDt = 1.0f / 60;

/// The opaque pixels of a picture, read once per path.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
};
const Picture& picture(const std::string& path) {
    static std::map<std::string, Picture> cache;
    auto [it, fresh] = cache.try_emplace(path);
    if (fresh)
        readPng(std::string(HANDSPA_ASSETS) + "/" + path, it->second.w, it->second.h,
                it->second.argb);
    return it->second;
}

/// How many of an object's opaque pixels (its Sprite or UIImage, placed as
/// drawn) lie inside a canvas area; and how many it has.
struct Cover {
    int inside = 0, opaque = 0;
};
Cover cover(World& world, const GameObject& o, const HouseAds::Area& area) {
    static SpriteCatalog* catalog = nullptr;
    if (!catalog) catalog = new SpriteCatalog(world.services().files);
    std::string path;
    Vec2 size;
    if (const auto* s = o.get<Sprite>())
        path = s->image.path, size = s->size;
    else if (const auto* u = o.get<UIImage>())
        path = u->image.path, size = u->size;
    Cover c;
    if (path.empty()) return c;
    const SpriteInfo& info = catalog->info(path);
    const Picture& pic = picture(path);
    if (pic.argb.empty()) return c;
    if (size.x <= 0) size = info.units();
    for (int y = 0; y < pic.h; y += 2)
        for (int x = 0; x < pic.w; x += 2) {
            if ((pic.argb[std::size_t(y * pic.w + x)] >> 24) < 128) continue;
            ++c.opaque;
            // The picture's pixel in the object's own units, from its pivot.
            const Vec3 local{(float(x) / float(pic.w) - info.pivot.x) * size.x,
                             (info.pivot.y - float(y) / float(pic.h)) * size.y, 0};
            const Vec3 p = o.toWorld(local);
            if (std::abs(p.x - area.centre.x) < area.size.x / 2 &&
                std::abs(p.y - area.centre.y) < area.size.y / 2)
                ++c.inside;
        }
    return c;
}

std::unique_ptr<World> sceneWorld(const std::string& scene) {
    auto world = test::makeGameWorld();
    EXPECT_EQ(world->loadSceneNow(scene), std::nullopt) << scene;
    world->runFrame(kDt);
    return world;
}

bool inside(Vec3 p, const HouseAds::Area& a) {
    return std::abs(p.x - a.centre.x) < a.size.x / 2 && std::abs(p.y - a.centre.y) < a.size.y / 2;
}

/// A picture that fills most of the view: a backdrop, which the banner may cover.
bool backdrop(const Cover& c) {
    return c.opaque > 150000;
}

const char* const kScenes[] = {
    "MainMenu", "FirstSelectionScene", "SecondSelectionScene", "Scene1", "Scene2", "Scene3",
    "Demo"};

// Where a step puts an object that starts elsewhere (off screen): the tools
// at the points where they wait for the finger, the hint marker at its
// highest place (the nail brush's, 0.6 over the dust on the middle nail).
struct Moved {
    const char* scene;
    const char* object;
    Vec3 at;
};

TEST(Layout, TheBannerCoversNothingAPlayerNeedsIssue13) {
    // Issue 13: the banner covered the wrist of the hand in the cleaning level.
    // Nothing but the backdrops may lie under it, in any scene: not the hand,
    // a tool at its rest, a button, a hint or a tray, shown or still hidden.
    const HouseAds::Area banner = HouseAds::bannerArea(0);
    for (const char* scene : kScenes) {
        auto world = sceneWorld(scene);
        world->forEach([&](GameObject& o) {
            const Cover c = cover(*world, o, banner);
            if (!backdrop(c))
                EXPECT_EQ(c.inside, 0) << scene << ": " << o.path() << " of " << c.opaque;
            // A text's line, roughly: its size high, half its size a letter wide.
            if (const auto* t = o.get<Text>()) {
                const Vec3 p = o.position();
                const float w = t->size * 0.5f * float(t->text.size()), h = t->size;
                const float left = t->align == "left"    ? p.x
                                   : t->align == "right" ? p.x - w
                                                         : p.x - w / 2;
                const bool apart = left + w < banner.centre.x - banner.size.x / 2 ||
                                   left > banner.centre.x + banner.size.x / 2 ||
                                   p.y + h / 2 < banner.centre.y - banner.size.y / 2;
                EXPECT_TRUE(apart) << scene << ": the text " << o.path();
            }
        });
    }
    const Moved moved[] = {
        {"Scene1", "NailDustBrush", {1.87f, -2.74f, 0}},
        {"Scene1", "HandDustBrush", {1.87f, -2.74f, 0}},
        {"Scene1", "NailCutter", {2.3f, -2, 0}},
        {"Scene1", "NailShiner", {2.3f, -2, 0}},
        {"Scene1", "remover", {2.89f, -1.89f, 0}},
        {"Scene1", "BrushForHairRemove", {2.39f, -1.38f, 0}},
        {"Scene1", "Shower", {2.39f, -1.38f, 0}},
        {"Scene1", "Towel", {2.39f, -1.38f, 0}},
        {"Scene1", "SoapBottle", {2.39f, -1.38f, 0}},
        {"Scene2", "Tuser", {3.53f, 0, 0}},
        {"Scene2", "Bandage", {3.53f, 0, 0}},
        {"Scene2", "needle1", {3.39f, -1.05f, 0}},
    };
    for (const Moved& m : moved) {
        auto world = sceneWorld(m.scene);
        GameObject* o = world->findAny(m.object);
        ASSERT_NE(o, nullptr) << m.scene << ": " << m.object;
        o->setPosition(m.at);
        EXPECT_EQ(cover(*world, *o, banner).inside, 0)
            << m.scene << ": " << m.object << " at its rest";
    }
    // The cleaning level's hint marker, over the dust on the middle nail.
    auto world = sceneWorld("Scene1");
    GameObject* marker = world->findAny("indication");
    const Vec3 dust = world->findAny("dustOnNail1")->position();
    marker->setPosition({dust.x - 0.1f, dust.y + 0.6f, 0});
    EXPECT_EQ(cover(*world, *world->findAny("Arrow1"), banner).inside, 0) << "the hint arrow";
}

TEST(Layout, NoAdPlaceholderSaysAdTwiceIssue13) {
    // Each placeholder card carries an "Ad" tag of its own; its text says something else.
    for (const char* scene : kScenes) {
        auto world = sceneWorld(scene);
        world->forEach([&](GameObject& o) {
            if (const auto* area = o.get<NativeAdArea>()) {
                std::string label = area->label;
                std::transform(label.begin(), label.end(), label.begin(), ::tolower);
                EXPECT_NE(label, "ad") << scene << ": " << o.path();
                EXPECT_NE(label.find_first_not_of(" "), std::string::npos)
                    << scene << ": " << o.path();
            }
        });
    }
}

/// Whether a pixel is the game's outline colour (the warm plum #5a3446, or
/// nearly: antialiased edges blend into what is around them).
bool outline(std::uint32_t p) {
    const int r = int(p >> 16 & 0xff), g = int(p >> 8 & 0xff), b = int(p & 0xff);
    return std::abs(r - 0x5a) < 28 && std::abs(g - 0x34) < 28 && std::abs(b - 0x46) < 28;
}

TEST(Layout, TextsKeepClearOfOutlinesIssue13) {
    // Issue 13: the quit box's title ran into the outline of its badge. Every
    // text of the menu's panels has a margin of its own colour or of the
    // panel's fill around it, never a drawn outline.
    struct State {
        const char* what;
        int consent;  // the stored answer
        bool quitBox;
    } const states[] = {{"the consent panel", 0, false}, {"the quit box", 1, true}};
    for (const State& st : states) {
        SCOPED_TRACE(st.what);
        auto world = test::makeGameWorld();
        if (st.consent) world->prefs().set("InitailScene", st.consent);
        ASSERT_EQ(world->loadSceneNow("MainMenu"), std::nullopt);
        world->runFrame(kDt);
        if (st.quitBox) {
            world->input().backReleased();
            world->runFrame(kDt);
        }
        std::vector<Text*> texts;
        world->forEach([&](GameObject& o) {
            if (auto* t = o.get<Text>(); t && o.activeInHierarchy()) texts.push_back(t);
        });
        ASSERT_FALSE(texts.empty());
        for (Text* t : texts) {
            SCOPED_TRACE(t->gameObject().path());
            Renderer with, without;
            with.draw(*world);
            t->setEnabled(false);
            without.draw(*world);
            t->setEnabled(true);
            // The text's box: the pixels it changes.
            int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    if (with.pixel(x, y) != without.pixel(x, y)) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            ASSERT_GE(x1, 0) << "the text draws";
            int touched = 0;
            const int margin = 4;
            for (int y = std::max(0, y0 - margin); y <= std::min(with.height() - 1, y1 + margin);
                 ++y)
                for (int x = std::max(0, x0 - margin); x <= std::min(with.width() - 1, x1 + margin);
                     ++x)
                    touched += outline(without.pixel(x, y));
            EXPECT_EQ(touched, 0) << "outline pixels in the box " << x0 << "," << y0 << " - " << x1
                                  << "," << y1;
        }
    }
}

TEST(Layout, TheLoadingBarFillsItsTrackAndKeepsItsRoundEndsIssue13) {
    // Issue 13: the full bar stopped short of the end of its track, and its
    // round ends stretched into ovals as it grew.
    auto world = sceneWorld("SecondSelectionScene");
    world->findAny("LoadingBg")->setActive(true);
    auto* fill = world->findAny("FillingBar")->get<UIImage>();
    const Vec3 start = world->findAny("FillingBar")->position();
    const float y = test::gamePixel(start).y;
    const float left = test::gamePixel(start).x;
    const auto drawn = [&](float width) {
        fill->size.x = width;
        auto r = std::make_unique<Renderer>();
        r->draw(*world);
        return r;
    };
    // Its left end looks the same at every length; its right end too, moved along.
    // (Lengths of whole pixels: 90 and 630 at 900/7 pixels a unit.)
    const float perUnit = 900.0f / 7;
    const float shortLength = 0.7f, longLength = 4.9f;
    const auto shortBar = drawn(shortLength), longBar = drawn(longLength);
    const auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {16, 8, 0})
            if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 8) return false;
        return true;
    };
    const int cap = int(0.25f * perUnit);  // the round end: a half circle of the bar's height
    int differ = 0, all = 0;
    for (int dy = -cap; dy <= cap; ++dy)
        for (int dx = 0; dx < cap; ++dx) {
            const int yy = int(y) + dy;
            differ +=
                !near(shortBar->pixel(int(left) + dx, yy), longBar->pixel(int(left) + dx, yy));
            differ += !near(shortBar->pixel(int(left + shortLength * perUnit) - 1 - dx, yy),
                            longBar->pixel(int(left + longLength * perUnit) - 1 - dx, yy));
            all += 2;
        }
    EXPECT_LT(differ, all / 50) << "of " << all << " pixels of the two round ends";
    // Full, it reaches the end of the inside of its track.
    auto* track = world->findAny("BarTrack")->get<UIImage>();
    const float trackRight = world->findAny("BarTrack")->position().x + track->size.x / 2;
    const float rim = 7.0f / 128;
    EXPECT_NEAR(start.x + 7.27f, trackRight - rim, 0.02f);
    const auto full = drawn(7.27f);
    const auto empty = drawn(0.5f);
    const int inner = int(test::gamePixel({trackRight - rim - 0.1f, start.y, 0}).x);
    EXPECT_NE(full->pixel(inner, int(y)), empty->pixel(inner, int(y))) << "filled to the end";
}

TEST(Layout, TheTreatmentEndsWithTheCleaningsPlayButtonIssue25) {
    // Issue 25: the treatment ended on the done tick that closes a washing
    // step, where the cleaning ends on the big play triangle: the same end
    // looks the same in both levels.
    auto cleaning = sceneWorld("Scene1"), treatment = sceneWorld("Scene2");
    const UIImage* first = cleaning->findAny("Next")->get<UIImage>();
    const UIImage* second = treatment->findAny("Next")->get<UIImage>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->image.path, "sprites/ui/btn_play.png");
    EXPECT_EQ(second->image.path, first->image.path);
    EXPECT_EQ(second->size.x, first->size.x);
    EXPECT_EQ(second->size.y, first->size.y);
}

TEST(Layout, NoTrayCoversABraceletOnTheWristIssue25) {
    // Issue 25: the hand view's trays covered the wrist, and with it the
    // bracelet the child had just put on. Every bracelet shows whole above
    // every tray of the hand view (the hands share one outline).
    auto world = sceneWorld("Scene3");
    auto* level = world->find("Scene3")->get<decoration::DecorationLevel>();
    GameObject* bracelet = world->findAny("Braclet");
    ASSERT_TRUE(level && bracelet);
    bracelet->setActive(true);
    for (const Image& image : level->bracelets) {
        bracelet->get<Sprite>()->image = image;
        for (const char* name : {"NailGrid", "RingBtnGrid", "TatosBtnGrid", "BracletBtnGrid"}) {
            const GameObject* tray = world->findAny(name);
            const Vec3 at = tray->position();
            const HouseAds::Area area{{at.x, at.y}, tray->get<UIImage>()->size};
            const Cover c = cover(*world, *bracelet, area);
            EXPECT_GT(c.opaque, 0) << image.path;
            EXPECT_EQ(c.inside, 0) << image.path << " under " << name;
        }
    }
}

}  // namespace
