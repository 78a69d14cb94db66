// SPDX-License-Identifier: MIT
#include "platform/render/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hs {
namespace {

// Feeds PNG and JPEG bytes to decodePicture and checks both its refusals and its pixels. Sample
// pictures are read whole into strings, and the bad cases are made by altering or cutting those
// strings in memory. Sink::rows goes in as the callback with a Sink as its user pointer, so each
// run records whether pixel memory was requested and at what size. A refusal must leave that count
// at zero and give a reason.
std::string fileBytes(const std::string& name) {
    std::ifstream in(std::string(HANDSPA_TEST_DATA) + "/sprites/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where the decoded pixels go; counts the calls, so that a refusal is seen
// to come before anything is allocated.
struct Sink {
    int calls = 0, w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    // The returned pointer holds only until pixels is next assigned, so a second call would
    // invalidate the first buffer. The last argument is left as the caller set it.
    static std::uint32_t* rows(void* user, int w, int h, std::size_t&) {
        auto& s = *static_cast<Sink*>(user);
        ++s.calls;
        s.w = w;
        s.h = h;
        s.pixels.assign(std::size_t(w) * std::size_t(h), 0);
        return s.pixels.data();
    }
};

// Writes a big-endian 16- or 32-bit number into a header.
std::string patched(std::string bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[at + std::size_t(i)] = char(value & 0xff);
    return bytes;
}

TEST(Picture, TheHeadersSizeIsCheckedBeforeAnythingIsDecoded) {
    const std::string png = fileBytes("plum.png"), jpeg = fileBytes("plum.jpg");
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    const std::size_t sof = jpeg.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
        std::string why;  // empty: decodes
    } cases[] = {
        {"a PNG", png, ""},
        {"a JPEG", jpeg, ""},
        {"a PNG 20000 wide", patched(png, 16, 20000, 4), "20000x"},
        {"a PNG 8193 high", patched(png, 20, 8193, 4), "x8193 pixels, more than 8192 on a side"},
        {"a JPEG of 9000 x 9000", patched(patched(jpeg, sof + 5, 9000, 2), sof + 7, 9000, 2),
         "9000x9000 pixels, more than 8192 on a side"},
        {"a JPEG without its frame", jpeg.substr(0, sof) + "\xff\xd9",
         "a JPEG file without its size"},
        {"a PNG of no size", patched(png, 16, 0, 4), "a picture of no size"},
        {"the PNG signature alone", png.substr(0, 8), "not a PNG file"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG picture"},
        {"nothing", "", "not a PNG or JPEG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sink sink;
        std::string why;
        const bool ok = decodePicture(c.bytes, Sink::rows, &sink, why);
        EXPECT_EQ(ok, c.why.empty()) << why;
        if (c.why.empty()) {
            EXPECT_EQ(sink.calls, 1);
            continue;
        }
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(sink.calls, 0);  // refused from the header alone
    }
}

// Issue 26: a picture of 8192 x 8192 passed (1 GB for 261 KB of zeros); a
// JPEG cut short, or with the data of 16 x 16 and the frame of a far larger
// picture, drew grey where its picture was missing and said nothing.
TEST(Picture, PixelsAreCountedInAllAndAJpegMissingItsDataIsDamageIssue26) {
    const std::string png = fileBytes("plum.png"), jpeg = fileBytes("plum.jpg");
    const std::size_t sof = jpeg.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    ASSERT_EQ(jpeg.substr(jpeg.size() - 2), "\xff\xd9");
    std::string arithmetic = jpeg;
    arithmetic[sof + 1] = '\xc9';
    struct Case {
        const char* what;
        std::string bytes;
        std::string why;  // empty: decodes
    } cases[] = {
        {"a progressive JPEG", fileBytes("plum_progressive.jpg"), ""},
        // Within the limit: it goes on to be decoded (and its header's check fails).
        {"a PNG of 4096 x 2048", patched(patched(png, 16, 4096, 4), 20, 2048, 4), "CRC error"},
        {"a PNG of 4096 x 2049", patched(patched(png, 16, 4096, 4), 20, 2049, 4),
         "4096x2049 pixels, more than 8388608 in all"},
        {"a JPEG of 8192 x 8192", patched(patched(jpeg, sof + 5, 8192, 2), sof + 7, 8192, 2),
         "8192x8192 pixels, more than 8388608 in all"},
        {"a JPEG without its end", jpeg.substr(0, jpeg.size() - 2), "the file ends early"},
        {"a JPEG cut in its data", jpeg.substr(0, jpeg.size() - 6), "the file ends early"},
        {"a JPEG cut in a segment", jpeg.substr(0, sof + 6), "the file ends early"},
        {"a JPEG whose frame says 96 x 96", patched(patched(jpeg, sof + 5, 96, 2), sof + 7, 96, 2),
         "not enough picture data for 96x96 pixels"},
        {"an arithmetic-coded JPEG", arithmetic, "a JPEG of a kind the game does not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sink sink;
        std::string why;
        const bool ok = decodePicture(c.bytes, Sink::rows, &sink, why);
        EXPECT_EQ(ok, c.why.empty()) << why;
        if (!c.why.empty()) EXPECT_NE(why.find(c.why), std::string::npos) << c.why << ": " << why;
    }
}

TEST(Picture, AJpegComesOutInItsColours) {
    Sink sink;
    std::string why;
    ASSERT_TRUE(decodePicture(fileBytes("plum.jpg"), Sink::rows, &sink, why)) << why;
    // Fixes the layout for the index below: with 6 pixels a row, pixel 7 is row 1, column 1.
    ASSERT_EQ(sink.w, 6);
    ASSERT_EQ(sink.h, 4);
    // 200, 40, 120, opaque, within JPEG's rounding.
    const std::uint32_t p = sink.pixels[7];
    // Alpha is the top byte, then red, green and blue: the exact colour would be 0xffc82878.
    EXPECT_EQ(p >> 24, 0xffu);
    EXPECT_NEAR(int(p >> 16 & 0xff), 200, 6);
    EXPECT_NEAR(int(p >> 8 & 0xff), 40, 6);
    EXPECT_NEAR(int(p & 0xff), 120, 6);
}

}  // namespace
}  // namespace hs
