// SPDX-License-Identifier: MIT
// PNG files as the game reads and writes them: pictures with their alpha, screen frames
// opaque, and screenshots written on their own thread while the game plays on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/PngFile.h"
#include "platform/render/ShotWriter.h"

namespace hs {
namespace {

/// Every pixel of a PNG file as 0xAARRGGBB, or nothing when it does not decode.
std::vector<std::uint32_t> readPng(const std::string& path, int& w, int& h) {
    // On failure w and h keep the caller's values, and only the empty result tells that the file
    // did not decode.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    // The conversion makes a new surface in the fixed 0xAARRGGBB layout, whatever the file's own
    // format. Both surfaces have to be freed.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    w = s->w;
    h = s->h;
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y) {
        // Rows lie pitch bytes apart, which can be more than w * 4, so they are copied one at a
        // time to leave the padding out.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch));
        out.insert(out.end(), row, row + w);
    }
    SDL_FreeSurface(s);
    return out;
}

/// A 5 x 3 picture in rows 8 pixels apart (the rest is padding that must not show).
struct Padded {
    // The stride is counted in pixels; the calls below multiply it by 4, as they pass bytes.
    static constexpr int kW = 5, kH = 3, kStride = 8;
    // The filler stays in the three spare columns. A writer that ignored the stride would carry it
    // into the picture, where the comparison finds it.
    std::vector<std::uint32_t> rows = std::vector<std::uint32_t>(kStride * kH, 0xdeadbeefu);
    // Gives pixel (x, y) the value base + y * 16 + x, which is different for each pixel because a
    // row is shorter than 16. Pixel (4, 2) is base + 36.
    explicit Padded(std::uint32_t base) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                rows[std::size_t(y * kStride + x)] = base + std::uint32_t(y * 16 + x);
    }
    std::uint32_t at(int x, int y) const { return rows[std::size_t(y * kStride + x)]; }
};

TEST(PngFile, PicturesKeepTheirAlphaAndFramesComeOutOpaque) {
    test::TempAssets dir;
    struct Case {
        const char* what;
        PngKind kind;
        // Or-ing 0 leaves the alpha alone, and or-ing 0xff000000 makes it full without touching
        // the colour.
        std::uint32_t alphaOr;  // what the file's alpha becomes
    } const cases[] = {
        {"picture", PngKind::Picture, 0},
        {"frame", PngKind::Frame, 0xff000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Padded in(0x40a0b0c0u);  // translucent, each pixel its own colour
        const std::string path = dir.root() + "/" + c.what + ".png";
        ASSERT_TRUE(
            writePng(path, Padded::kW, Padded::kH, in.rows.data(), Padded::kStride * 4, c.kind))
            << SDL_GetError();
        // Read back by SDL_image and by our own reader: the same pixels.
        int w = 0, h = 0, ow = 0, oh = 0;
        const std::vector<std::uint32_t> out = readPng(path, w, h);
        std::vector<std::uint32_t> own;
        ASSERT_TRUE(hs::readPng(path, ow, oh, own)) << SDL_GetError();
        ASSERT_EQ(w, Padded::kW);
        ASSERT_EQ(h, Padded::kH);
        // Two independent readers must agree, so an error shared by our writer and our reader
        // would still show.
        EXPECT_EQ(own, out);
        EXPECT_EQ(ow, w);
        EXPECT_EQ(oh, h);
        // Pixel (4, 2) goes in as 0x40a0b0e4. The picture gives it back unchanged and the frame
        // gives 0xffa0b0e4: the colours are not scaled by the alpha.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                EXPECT_EQ(out[std::size_t(y * w + x)], in.at(x, y) | c.alphaOr) << x << "," << y;
    }
}

TEST(PngFile, AFileThatCannotBeMadeIsFalseWithAReason) {
    test::TempAssets dir;
    const std::vector<std::uint32_t> px(4, 0xffffffffu);
    EXPECT_FALSE(writePng(dir.root() + "/no/such/folder/x.png", 2, 2, px.data()));
    EXPECT_STRNE(SDL_GetError(), "");
    EXPECT_FALSE(writePng(dir.root() + "/empty.png", 0, 2, px.data())) << "no pixels";
}

TEST(PngFile, ReadingAFileThatIsNotAWholePngIsFalseWithAReason) {
    test::TempAssets dir;
    const Padded in(0xff336699u);
    const std::string good = dir.root() + "/good.png";
    ASSERT_TRUE(writePng(good, Padded::kW, Padded::kH, in.rows.data(), Padded::kStride * 4));
    std::string bytes;
    {
        // The inner block closes the file once all its bytes are in memory, to be cut up below.
        std::ifstream f(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Each case fails at a different depth: no bytes at all, a wrong signature, pixel data that
    // ends early, and the 8 signature bytes with nothing after them.
    struct Case {
        const char* what;
        std::string content;
    } const cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a and more bytes than a signature"},
        {"cut off in the pixels", bytes.substr(0, bytes.size() / 2)},
        {"cut off after the signature", bytes.substr(0, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.root() + "/bad.png";
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before it is read. Opening it again empties the file left by the previous case.
        std::ofstream(path, std::ios::binary) << c.content;
        // These start out filled, so the checks show that a failed read clears them.
        int w = 1, h = 1;
        std::vector<std::uint32_t> px{1, 2, 3};
        // An old message would satisfy the check below, so the reason has to come from this read.
        SDL_ClearError();
        EXPECT_FALSE(hs::readPng(path, w, h, px));
        EXPECT_TRUE(px.empty());
        EXPECT_EQ(w, 0);
        EXPECT_STRNE(SDL_GetError(), "");
    }
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    EXPECT_FALSE(hs::readPng(dir.root() + "/missing.png", w, h, px));
}

TEST(ShotWriter, EachFileHoldsTheFrameAsItWasWhenSaved) {
    // With three workers the files may be finished in another order than they were saved, so each
    // is checked by its own path.
    for (unsigned workers : {1u, 3u}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        test::TempAssets dir;
        std::vector<std::string> paths;
        {
            ShotWriter shots(2, workers);  // fewer places than frames: saves wait for their turn
            Padded frame(0);
            for (int i = 0; i < 8; ++i) {
                // The same buffer is painted over for each shot as soon as save returns, so a
                // writer that still read from it would store a later colour. Shot 3 is 0xff303030.
                for (std::uint32_t& p : frame.rows) p = 0xff000000u | std::uint32_t(i * 0x101010);
                paths.push_back(dir.root() + "/shot" + std::to_string(i) + ".png");
                ASSERT_TRUE(shots.save(paths.back(), Padded::kW, Padded::kH, frame.rows.data(),
                                       Padded::kStride * 4,
                                       {{"Scene", "Scene1"}, {"Shot", std::to_string(i + 1)}}));
            }
            // finish waits for the queued files, and an empty result means that none of them
            // failed.
            EXPECT_TRUE(shots.finish().empty());
        }
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(paths[std::size_t(i)]);
            int w = 0, h = 0;
            const std::vector<std::uint32_t> out = readPng(paths[std::size_t(i)], w, h);
            ASSERT_EQ(out.size(), std::size_t(Padded::kW * Padded::kH));
            for (std::uint32_t p : out) EXPECT_EQ(p, 0xff000000u | std::uint32_t(i * 0x101010));
            // Its labels for the contact sheets: text chunks of keyword, NUL, text.
            std::ifstream f(paths[std::size_t(i)], std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(f), {}};
            // The length is given because the text holds a NUL, where a plain literal would end: 4
            // for tEXt, 5 for Scene, 1 for the NUL and 6 for Scene1 make 16.
            EXPECT_NE(bytes.find(std::string("tEXtScene\0Scene1", 16)), std::string::npos);
            EXPECT_NE(bytes.find(std::string("tEXtShot\0", 9) + std::to_string(i + 1)),
                      std::string::npos);
        }
    }
}

TEST(ShotWriter, AFolderThatCannotTakeTheFileFailsAtOnce) {
    test::TempAssets dir;
    ShotWriter shots;
    const Padded frame(0xff102030u);
    EXPECT_FALSE(shots.save(dir.root() + "/missing/shot.png", Padded::kW, Padded::kH,
                            frame.rows.data(), Padded::kStride * 4));
    // The reason must name the path, so that the caller can tell which file was refused.
    EXPECT_NE(std::string(SDL_GetError()).find("missing"), std::string::npos) << SDL_GetError();
    EXPECT_TRUE(shots.finish().empty()) << "nothing was queued";
    // The writer goes on working after a refusal.
    EXPECT_TRUE(shots.save(dir.root() + "/ok.png", Padded::kW, Padded::kH, frame.rows.data(),
                           Padded::kStride * 4));
    EXPECT_TRUE(shots.finish().empty());
    int w = 0, h = 0;
    // All 15 pixels must be there; a file that did not decode would give 0.
    EXPECT_EQ(readPng(dir.root() + "/ok.png", w, h).size(), std::size_t(Padded::kW * Padded::kH));
}

}  // namespace
}  // namespace hs
