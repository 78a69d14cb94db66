// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hs
