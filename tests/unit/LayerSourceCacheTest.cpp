// SPDX-License-Identifier: MIT
// Erase-mask pictures decoded once and shared: found again while the file is
// the same, read afresh once it changes, never kept when unreadable, let go
// past the budget (least recently used first), and decoded once however many
// threads ask at the same time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/LayerSourceCache.h"

namespace hs {
namespace {

// Writes small pictures into a temporary folder and asks a LayerSourceCache for them by full path.
// Whether a picture was kept or decoded again is read from the returned shared pointers: equal
// means kept, different means decoded anew. That comparison holds because the tests keep the
// earlier pointers alive, so a new picture cannot land at an old address. bytes() shows what the
// cache itself still counts, apart from pictures that only a caller holds.
TEST(LayerSourceCache, AFileIsDecodedOnceUntilItChanges) {
    test::TempAssets dir;
    const std::string file = dir.root() + "/" + dir.fill("a.png", 4, 3, 0xffcc3300u);
    LayerSourceCache cache(1 << 20);
    const auto first = cache.get(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 4);
    EXPECT_EQ(first->height(), 3);
    EXPECT_EQ(first->pixels()[0], 0xffcc3300u);
    EXPECT_EQ(first->covered(), 12);
    EXPECT_EQ(cache.get(file), first) << "the same file: the same picture";
    EXPECT_EQ(cache.bytes(), first->bytes());

    dir.fill("a.png", 2, 2, 0x00ffffffu);
    const auto changed = cache.get(file);
    ASSERT_TRUE(changed);
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->width(), 2);
    EXPECT_EQ(changed->covered(), 0);
    EXPECT_EQ(first->width(), 4) << "a layer that holds the old picture keeps it";
    EXPECT_EQ(cache.bytes(), changed->bytes());

    cache.clear();
    EXPECT_EQ(cache.bytes(), 0u);
    const auto again = cache.get(file);
    ASSERT_TRUE(again);
    EXPECT_NE(again, changed) << "decoded afresh after clear()";
}

TEST(LayerSourceCache, UnreadableFilesAreNotKept) {
    test::TempAssets dir;
    LayerSourceCache cache(1 << 20);
    EXPECT_FALSE(cache.get(dir.root() + "/sprites/missing.png"));
    dir.write("sprites/bad.png", "not a picture");
    const std::string bad = dir.root() + "/sprites/bad.png";
    EXPECT_FALSE(cache.get(bad));
    EXPECT_EQ(cache.bytes(), 0u);
    // fill() puts its pictures under sprites/, so this overwrites the unreadable file at the same
    // path.
    dir.fill("bad.png", 2, 2, 0xff000000u);
    const auto mended = cache.get(bad);
    ASSERT_TRUE(mended) << "the mended file is read, not the failure remembered";
    EXPECT_EQ(mended->width(), 2);
}

TEST(LayerSourceCache, TheLeastRecentlyUsedPicturesGoPastTheBudget) {
    test::TempAssets dir;
    std::vector<std::string> files;
    for (const char* name : {"a.png", "b.png", "c.png"})
        files.push_back(dir.root() + "/" + dir.fill(name, 16, 16, 0xff112233u));
    // The size of one decoded picture is measured with a throwaway cache, so the budget does not
    // rest on how a picture is stored. All three files have the same dimensions and so the same
    // cost.
    const std::size_t one = LayerSourceCache(1 << 20).get(files[0])->bytes();
    LayerSourceCache cache(2 * one);  // room for two
    const auto a = cache.get(files[0]);
    const auto b = cache.get(files[1]);
    EXPECT_EQ(cache.get(files[0]), a);  // a is now used more recently than b
    const auto c = cache.get(files[2]);
    EXPECT_EQ(cache.bytes(), 2 * one);
    // The two kept pictures are checked before b, because asking for b decodes it again and pushes
    // another one out.
    EXPECT_EQ(cache.get(files[0]), a);
    EXPECT_EQ(cache.get(files[2]), c);
    EXPECT_NE(cache.get(files[1]), b) << "b was let go and is decoded again";
    EXPECT_LE(cache.bytes(), 2 * one);
}

TEST(LayerSourceCache, ThreadsAskingForOneFileAtOnceShareOnePicture) {
    test::TempAssets dir;
    const std::string file = dir.root() + "/" + dir.fill("big.png", 512, 512, 0xff445566u);
    LayerSourceCache cache(8 << 20);
    // The vector has its full size before any thread starts, so each thread writes its own element
    // without a lock and no element moves.
    std::vector<std::shared_ptr<const LayerSource>> got(8);
    std::vector<std::thread> threads;
    for (auto& g : got)
        threads.emplace_back([&cache, &file, &g] {
            g = cache.get(file);
            // These threads are not made by SDL, so SDL does not free its per-thread data when
            // they end; each must do it itself.
            SDL_TLSCleanup();
        });
    // The results may be read only after every thread has been joined.
    for (auto& t : threads) t.join();
    ASSERT_TRUE(got[0]);
    for (const auto& g : got) EXPECT_EQ(g, got[0]);
    // The total equals one picture, so the eight requests were not counted separately.
    EXPECT_EQ(cache.bytes(), got[0]->bytes());
}

}  // namespace
}  // namespace hs
