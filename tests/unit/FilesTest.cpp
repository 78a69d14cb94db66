// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "RenderFixture.h"
#include "TestSupport.h"
#include "platform/io/Files.h"

namespace hs {
namespace {

/// Runs in `dir` as the working folder, and goes back after.
class InFolder {
public:
    explicit InFolder(const std::string& dir) : back_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(back_); }

private:
    std::filesystem::path back_;
};

// An Android build reads its assets from the package by relative paths alone,
// with an empty asset root: the same RWops calls must work that way here.
TEST(Files, AnEmptyRootOpensAssetsByTheirRelativePaths) {
    test::TempAssets assets;
    std::filesystem::create_directories(assets.root() + "/scenes");
    assets.write("scenes/Here.json", R"({"objects": [{"name": "Face", "components": [
        {"type": "Sprite", "image": "sprites/face.png"}]}]})");
    assets.fill("face.png", 2, 2, test::kRed);
    InFolder in(assets.root());

    const Files files("");
    EXPECT_EQ(files.assetPath("scenes/Here.json"), "scenes/Here.json");
    EXPECT_TRUE(files.assetExists("sprites/face.png"));
    EXPECT_FALSE(files.assetExists("sprites/none.png"));
    EXPECT_FALSE(files.assetExists("../scenes/Here.json")) << "never out of the asset folder";
    ASSERT_TRUE(files.readAsset("scenes/Here.json"));
    EXPECT_NE(files.readAsset("scenes/Here.json")->find("Face"), std::string::npos);

    // A whole scene with its image checked and loaded through that root.
    auto world = test::makeWorld("");
    EXPECT_EQ(world->loadSceneNow("Here"), std::nullopt);
    EXPECT_NE(world->find("Face"), nullptr);
}

// Every reader of the game's text files reads through Files::read: what is
// not a regular file is refused before it is opened (a FIFO would block,
// /dev/zero would read forever), and no more than the limit is ever held.
TEST(Files, ReadsOnlyRegularFilesAndNoMoreThanTheLimit) {
    test::TempAssets assets;
    const std::string dir = assets.root();
    assets.write("small.txt", "hello");
    assets.write("empty.txt", "");
    assets.write("big.txt", std::string(5000, 'x'));
    assets.write("locked.txt", "secret");
    std::filesystem::permissions(dir + "/locked.txt", std::filesystem::perms::none);
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir + "/loop-b", dir + "/loop-a");
    std::filesystem::create_symlink(dir + "/loop-a", dir + "/loop-b");
    struct Case {
        std::string what, path;
        bool ok;
        std::string text, why;
    } cases[] = {
        {"a file", dir + "/small.txt", true, "hello", ""},
        {"an empty file", dir + "/empty.txt", true, "", ""},
        {"a file at the limit", dir + "/big.txt", true, std::string(5000, 'x'), ""},
        {"a folder", dir, false, "", "not a file"},
        {"a FIFO (no writer: an open would block)", dir + "/fifo", false, "", "not a file"},
        {"an endless device", "/dev/zero", false, "", "not a file"},
        {"nothing there", dir + "/none.txt", false, "", "not found"},
        {"under a file, not a folder", dir + "/small.txt/x", false, "", "not found"},
        {"a loop of links: there, but unreadable", dir + "/loop-a", false, "",
         "cannot be read (Too many levels of symbolic links)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto text = Files::read(c.path, 5000, &why);
        ASSERT_EQ(text.has_value(), c.ok) << why;
        if (c.ok) EXPECT_EQ(*text, c.text);
        EXPECT_EQ(why, c.why);
    }
    std::string why;
    EXPECT_FALSE(Files::read(dir + "/big.txt", 4999, &why));
    EXPECT_EQ(why, "larger than 4999 bytes");
    // Root reads whatever the permissions say.
    if (::geteuid() != 0) {
        EXPECT_FALSE(Files::read(dir + "/locked.txt", 5000, &why));
        EXPECT_EQ(why, "cannot be read (Permission denied)");
    }
    std::filesystem::permissions(dir + "/locked.txt", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace hs
