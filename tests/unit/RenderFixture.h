// SPDX-License-Identifier: MIT
// A world with a camera of one world unit per pixel, drawn by a real
// Renderer into a small surface, with images written into a temporary asset folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace hs::test {

// Lets drawing tests build a small scene, draw it and read the result back as exact pixel values.
// The asset folder writes PNGs and JSON to disk, the world's files are rooted there, and the
// renderer draws the world into a surface that can be read pixel by pixel. A test adds sprites,
// draws once, and then reads more pixels of that same picture without drawing again. Colours are
// 0xAARRGGBB with full alpha and are compared by equality, so a filtered or blended pixel usually
// matches none of the names.
inline constexpr std::uint32_t kBlack = 0xff000000, kRed = 0xffff0000, kGreen = 0xff00ff00,
                               kBlue = 0xff0000ff, kWhite = 0xffffffff, kYellow = 0xffffff00,
                               kMagenta = 0xffff00ff;
/// The camera's background in the fixture.
inline constexpr std::uint32_t kBack = 0xff808080;

class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> n{0};
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for several folders within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("handspa-render-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir_ / "sprites");
    }
    ~TempAssets() {
        // With an error code a failed removal is dropped; an exception leaving a destructor would
        // end the test program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string root() const { return dir_.string(); }
    /// A PNG under sprites/ from rows of 0xAARRGGBB, top row first.
    std::string png(const std::string& name, int w, int h, const std::vector<std::uint32_t>& px) {
        const std::string rel = "sprites/" + name;
        // A failed write marks the test as failed but lets it go on. Only the pointer is passed,
        // so px must hold at least w * h entries.
        EXPECT_TRUE(writePng((dir_ / rel).string(), w, h, px.data()));
        return rel;
    }
    std::string fill(const std::string& name, int w, int h, std::uint32_t colour) {
        return png(name, w, h, std::vector<std::uint32_t>(std::size_t(w * h), colour));
    }
    void write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the full text is on disk on
        // return and replaces any earlier file of that name.
        std::ofstream(dir_ / rel) << text;
    }

private:
    std::filesystem::path dir_;
};

class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(int w = 30, int h = 20) : renderer(w, h) {
        registerPlatformComponents(registry);
        world = std::make_unique<World>(registry);
        world->services().files = Files(assets.root());
        // One pixel per unit at 30 x 20; sprites.json may override ppu per test.
        assets.write("sprites/sprites.json", R"({"ppu": 1, "sprites": {}})");
        GameObject& camObject = world->create("Camera");
        camera = &camObject.add<Camera>();
        // The size is half the view's height in units: 20 units over 20 pixels. A fixture with
        // another height must set it again to keep a whole number of pixels per unit.
        camera->size = 10;
        // 128 / 255 turns back into the byte 0x80 in each channel, which is what makes untouched
        // pixels equal kBack.
        camera->background = {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    }

    Sprite& sprite(const std::string& name, const std::string& image, Vec3 at = {},
                   GameObject* parent = nullptr) {
        GameObject& o = world->create(name, parent);
        o.setLocalPosition(at);
        auto& s = o.add<Sprite>();
        s.image = Image{image};
        return s;
    }

    std::uint32_t draw(int x, int y) {
        renderer.draw(*world);
        return renderer.pixel(x, y);
    }
    std::uint32_t at(int x, int y) const { return renderer.pixel(x, y); }

    /// The pixels of a rectangle, row by row, as letters from a legend.
    std::string region(int x0, int y0, int w, int h) const {
        std::string out;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const std::uint32_t p = at(x, y);
                out += p == kRed       ? 'R'
                       : p == kGreen   ? 'G'
                       : p == kBlue    ? 'B'
                       : p == kBack    ? '.'
                       : p == kBlack   ? '#'
                       : p == kWhite   ? 'W'
                       : p == kYellow  ? 'Y'
                       : p == kMagenta ? 'M'
                                       : '?';
            }
            out += '\n';
        }
        return out;
    }

    // Members are destroyed in reverse order, so the renderer and the world go before the registry
    // and the folder they were set up with.
    TempAssets assets;
    ComponentRegistry registry;
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    Renderer renderer;
};

}  // namespace hs::test
