// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/device/Device.h"
#include "platform/device/StoreSettings.h"
#include "platform/io/Files.h"
#include "platform/log/Trace.h"

namespace hs::test {
namespace {

// Checks how a store address is built, opened and reported. storeUrl joins a host and a package,
// encoding the package but refusing an unusable host with an empty string. Device::openUrl then
// decides whether an address may be opened and leaves one trace line either way, "@url" or
// "@error". openStorePage joins the two, taking host and package from settings/store.json. Cases
// that look at the trace use a new Trace and Device, so that one line means one attempt.
TEST(StoreUrl, PackageIsPercentEncodedAndOddHostsAreRefused) {
    const std::string base = "https://store.handspa.example/store/apps/details?id=";
    struct Case {
        std::string host, package, url;  // url "" : refused
    } cases[] = {
        {"store.handspa.example", "com.example.app", base + "com.example.app"},
        {"store.handspa.example", "a b", base + "a%20b"},
        {"store.handspa.example", "\xc3\xbc", base + "%C3%BC"},  // ü in UTF-8
        {"store.handspa.example", "x&id=evil", base + "x%26id%3Devil"},
        {"store.handspa.example", "../x", base + "..%2Fx"},
        {"store.handspa.example", "A-z_0~9.", base + "A-z_0~9."},
        {"store.handspa.example", "100%#?+", base + "100%25%23%3F%2B"},
        {"store.handspa.example", "", ""},
        {"", "com.example.app", ""},
        {"evil.example/x?id=", "com.example.app", ""},
        {"user@store.handspa.example", "com.example.app", ""},
        {"store.handspa.example:8080", "com.example.app", ""},
        {"store handspa", "com.example.app", ""},
        {"st\xc3\xb6re.example", "com.example.app", ""},
    };
    // Encoding works byte by byte, so the two UTF-8 bytes of one letter give two escapes. A
    // percent sign is encoded too: "100%" becomes "100%25", so text that is already encoded would
    // be encoded again.
    for (const auto& c : cases)
        EXPECT_EQ(storeUrl({c.host, c.package}), c.url) << c.host << " / " << c.package;
}

TEST(OpenUrl, OnlyPlainHttpsIsOpenedAndEveryOpeningIsTraced) {
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://store.handspa.example/store/apps/details?id=com.handspa.game", true},
        {"https://a.example", true},
        {"http://store.handspa.example/", false},
        {"HTTPS://store.handspa.example/", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.example/x y", false},
        {"https://a.example/\n@url https://evil.example", false},
        {"https://a.example/\xc3\xbc", false},
        {"", false},
    };
    // The scheme is compared exactly, so upper-case HTTPS is refused, and so is an address with
    // nothing between the slashes.
    for (const auto& c : cases) {
        Trace trace;
        Device device(trace);
        EXPECT_EQ(device.openUrl(c.url), c.opens) << c.url;
        // An ASSERT, because the next line reads element 0.
        ASSERT_EQ(trace.lines().size(), 1u) << c.url;
        const std::string& line = trace.lines()[0];
        if (c.opens) {
            EXPECT_EQ(line, "@url " + c.url);
        } else {
            // rfind with position 0 can only match at the start, which makes this a test for the
            // prefix.
            EXPECT_EQ(line.rfind("@error ", 0), 0u) << line;
            // One refused address contains a line break followed by "@url". Copied as it is into
            // the error, it would read in the trace like a second line reporting an opening.
            EXPECT_EQ(line.find('\n'), std::string::npos);
        }
    }
}

TEST(StorePage, OpensFromTheBundledSettings) {
    Trace trace;
    Device device(trace);
    // Reads the real bundled file, so a new host or package there has to be changed in this test
    // as well.
    EXPECT_TRUE(device.openStorePage(Files(HANDSPA_ASSETS)));
    EXPECT_EQ(trace.lines(),
              std::vector<std::string>{
                  "@url https://store.handspa.example/store/apps/details?id=com.handspa.game"});
}

TEST(StorePage, BadSettingsAreReportedAndOpenNothing) {
    struct Case {
        const char* what;
        const char* json;  // nullptr: no file
        const char* says;
    } cases[] = {
        {"no file", nullptr, "cannot read settings/store.json"},
        {"not JSON", "{host", "not a JSON object"},
        {"a list", "[]", "not a JSON object"},
        {"no package", R"({"host": "store.handspa.example"})", "\"package\" must be a text"},
        {"a number for the host", R"({"host": 5, "package": "p"})", "\"host\" must be a text"},
        {"a bad host", R"({"host": "a.example/evil", "package": "p"})", "is not usable"},
        {"an empty package", R"({"host": "a.example", "package": ""})", "is not usable"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the case without a file cannot find the settings of
        // another.
        TempAssets assets;
        if (c.json) {
            // The settings folder is made before the file is written into it.
            std::filesystem::create_directories(assets.root() + "/settings");
            assets.write("settings/store.json", c.json);
        }
        Trace trace;
        Device device(trace);
        EXPECT_FALSE(device.openStorePage(Files(assets.root()))) << c.what;
        // A single line also shows that an unusable address is not passed on to openUrl, which
        // would add a line of its own.
        ASSERT_EQ(trace.lines().size(), 1u) << c.what;
        EXPECT_EQ(trace.lines()[0].rfind("@error store page: ", 0), 0u) << trace.lines()[0];
        EXPECT_NE(trace.lines()[0].find(c.says), std::string::npos) << trace.lines()[0];
    }
}

}  // namespace
}  // namespace hs::test
