// SPDX-License-Identifier: MIT
#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder per test, removed afterwards; warnings and writes recorded.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "handspa-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/prefs.txt";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A store on path_ with recording hooks, not yet loaded.
    hs::Preferences make(const std::string& path) {
        hs::Preferences p(path);
        p.onWarning = [this](std::string_view w) { warnings_.emplace_back(w); };
        p.onWrite = [this](std::string_view k, int v) {
            writes_.push_back(std::string(k) + "=" + std::to_string(v));
        };
        return p;
    }
    hs::Preferences make() { return make(path_); }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }

    std::string dir_;
    std::string path_;
    std::vector<std::string> warnings_;
    std::vector<std::string> writes_;
};

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
    auto p = make();
    p.load();
    // The trace line comes after the file holds the value.
    std::vector<std::string> onDisk;
    p.onWrite = [&](std::string_view k, int v) { onDisk.push_back(readFile(path_)); };
    p.set("level2_saves", 3);
    p.set("InitailScene", -7);
    p.set("min", INT_MIN);
    p.set("max", INT_MAX);
    p.set("level2_saves", 4);
    ASSERT_EQ(onDisk.size(), 5u);
    EXPECT_EQ(onDisk[0], "level2_saves=3\n");
    EXPECT_EQ(onDisk[4], "InitailScene=-7\nlevel2_saves=4\nmax=2147483647\nmin=-2147483648\n");

    auto q = make();
    q.load();
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(q.get("level2_saves"), 4);
    EXPECT_EQ(q.get("InitailScene"), -7);
    EXPECT_EQ(q.get("min"), INT_MIN);
    EXPECT_EQ(q.get("max"), INT_MAX);
    // Only the store's own file is left: no temporary files.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"prefs.txt"});
}

TEST_F(PreferencesTest, AbsentKeysGiveTheDefault) {
    writeFile(path_, "a=5\n");
    auto p = make();
    p.load();
    EXPECT_EQ(p.get("b"), 0);
    EXPECT_EQ(p.get("b", -3), -3);
    EXPECT_FALSE(p.has("b"));
    EXPECT_EQ(p.get("a", -3), 5);
    EXPECT_TRUE(p.has("a"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesTest, MissingFileIsSilentlyEmpty) {
    auto p = make(dir_ + "/not-there/prefs.txt");
    p.load();
    EXPECT_FALSE(p.has("InitailScene"));
    EXPECT_TRUE(warnings_.empty());
    auto q = make();
    q.load();
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesTest, ConstructorDoesNotReadAndLoadReplacesMemory) {
    writeFile(path_, "a=1\n");
    auto p = make();
    EXPECT_FALSE(p.has("a"));  // hooks can still be set before anything is read
    p.load();
    EXPECT_EQ(p.get("a"), 1);

    writeFile(path_, "b=2\n");
    p.load();
    EXPECT_FALSE(p.has("a"));
    EXPECT_EQ(p.get("b"), 2);
}

TEST_F(PreferencesTest, SameValueStillWrites) {
    auto p = make();
    p.set("a", 1);
    fs::remove(path_);
    p.set("a", 1);
    EXPECT_EQ(readFile(path_), "a=1\n");
    EXPECT_EQ(writes_, (std::vector<std::string>{"a=1", "a=1"}));
}

TEST_F(PreferencesTest, EmptyPathNeverTouchesTheDisk) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    hs::Preferences p = make({});
    p.load();
    p.set("a", 2);
    p.load();  // nothing to read: the value stays
    fs::current_path(before);

    EXPECT_EQ(p.get("a"), 2);
    EXPECT_EQ(writes_, std::vector<std::string>{"a=2"});
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(folderEntries().empty());
}

// Files that other programs (or a hand) might leave; all but the newline rule
// and the number syntax are things our own writer never produces.
TEST_F(PreferencesTest, AcceptedFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        std::map<std::string, int> values;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"extremes", "a=-2147483648\nb=2147483647\n", {{"a", INT_MIN}, {"b", INT_MAX}}},
        {"leading zeros", "a=007\nb=-0\n", {{"a", 7}, {"b", 0}}},
        {"repeated key: last wins", "a=1\nb=2\na=5\n", {{"a", 5}, {"b", 2}}},
        {"punctuation in keys", "level2_saves.x-y:z=1\n", {{"level2_saves.x-y:z", 1}}},
        {"any line order", "z=1\na=2\n", {{"a", 2}, {"z", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        writeFile(path_, c.bytes);
        auto p = make();
        p.load();
        EXPECT_TRUE(warnings_.empty());
        for (const auto& [key, value] : c.values) EXPECT_EQ(p.get(key, 12345), value) << key;
        // Nothing beyond the expected keys: saving shows the whole store.
        p.set("zzz", 0);
        std::string expected;
        for (const auto& [key, value] : c.values)
            expected += key + "=" + std::to_string(value) + "\n";
        EXPECT_EQ(readFile(path_), expected + "zzz=0\n");
    }
}

TEST_F(PreferencesTest, DamagedFileGivesDefaultsAndOneWarning) {
    // Every case begins with a good line: damage anywhere drops it too.
    const std::string good = "InitailScene=2\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"line without '='", "hello world\n"},
        {"other format", "{\"InitailScene\": 2}\n"},
        {"binary",
         "\x7f"
         "ELF\x02\x01\x01\0\0\0=3\n"s},
        {"zeroed after a power cut", std::string(64, '\0')},
        {"cut off mid-line", "level2_sa"},
        {"cut off mid-number", "level2_saves=12"},
        {"blank line", "\nlevel2_saves=1\n"},
        {"above int range", "a=2147483648\n"},
        {"below int range", "a=-2147483649\n"},
        {"far out of range", "a=99999999999999999999999\n"},
        {"empty value", "a=\n"},
        {"empty key", "=5\n"},
        {"plus sign", "a=+5\n"},
        {"space before value", "a= 5\n"},
        {"space after value", "a=5 \n"},
        {"space in key", "my key=5\n"},
        {"hex", "a=0x10\n"},
        {"fraction", "a=1.5\n"},
        {"two '='", "a=1=2\n"},
        {"carriage return", "a=1\r\n"},
        {"non-ASCII key", "caf\xc3\xa9=1\n"},
        {"minus alone", "a=-\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        writeFile(path_, good + c.bytes);
        auto p = make();
        p.load();
        EXPECT_FALSE(p.has("InitailScene"));
        EXPECT_EQ(p.get("InitailScene", -1), -1);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(path_), std::string::npos) << warnings_[0];
        EXPECT_NE(warnings_[0].find("damaged"), std::string::npos) << warnings_[0];
        EXPECT_EQ(warnings_[0].find('\n'), std::string::npos);

        // The next write leaves a clean file that loads without a word.
        p.set("level2_saves", 1);
        EXPECT_EQ(readFile(path_), "level2_saves=1\n");
        warnings_.clear();
        auto q = make();
        q.load();
        EXPECT_TRUE(warnings_.empty());
        EXPECT_EQ(q.get("level2_saves"), 1);
    }
}

TEST_F(PreferencesTest, KeysTheFileCannotHoldAreRefused) {
    const std::string keys[] = {"",       "a=b",     "a\nb",        "two words",
                                "tab\tx", "nul\0x"s, "caf\xc3\xa9", "cr\r"};
    auto p = make();
    for (const std::string& key : keys) {
        SCOPED_TRACE(testing::PrintToString(key));
        warnings_.clear();
        p.set(key, 9);
        EXPECT_FALSE(p.has(key));
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(warnings_[0].find('\n'), std::string::npos) << warnings_[0];
    }
    EXPECT_TRUE(writes_.empty());
    EXPECT_FALSE(fs::exists(path_));

    // A refused key leaves an existing file and the other values alone.
    p.set("a", 1);
    p.set("a=b", 2);
    EXPECT_EQ(readFile(path_), "a=1\n");
    EXPECT_EQ(p.get("a"), 1);
}

TEST_F(PreferencesTest, FailedWritesWarnAndKeepTheValueForThisRun) {
    auto p = make(dir_ + "/no-such-folder/prefs.txt");
    p.set("a", 3);
    EXPECT_EQ(p.get("a"), 3);
    EXPECT_EQ(writes_, std::vector<std::string>{"a=3"});
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("not written"), std::string::npos) << warnings_[0];
}

TEST_F(PreferencesTest, FolderInTheWayIsUnreadableAndLeavesNoTemporaryFiles) {
    fs::create_directory(path_);
    auto p = make();
    p.load();
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("cannot be read"), std::string::npos) << warnings_[0];

    warnings_.clear();
    p.set("a", 1);  // rename onto a folder fails after the temporary file was made
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"prefs.txt"});
}

TEST_F(PreferencesTest, DefaultPathIsAWritablePlaceInTheUserDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    const std::string path = hs::Preferences::defaultPath();
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }

    ASSERT_EQ(path.rfind(dir_ + "/", 0), 0u) << path;
    ASSERT_GE(path.size(), 10u);
    EXPECT_EQ(path.substr(path.size() - 10), "/prefs.txt");
    auto p = make(path);
    p.set("InitailScene", 2);
    auto q = make(path);
    q.load();
    EXPECT_EQ(q.get("InitailScene"), 2);
    EXPECT_TRUE(warnings_.empty());
}

// A writer killed at a random moment, again and again: each time the file
// must load cleanly and hold one complete write, never a mix or a part.
TEST_F(PreferencesTest, KillDuringWritesLeavesOldOrNewFile) {
    constexpr int kFiller = 200;
    constexpr int kKills = 200;
    std::map<std::string, int> filler;
    std::string initial;
    for (int i = 0; i < kFiller; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "key%03d", i);
        filler[key] = i * 7919 - 500000;
        initial += std::string(key) + "=" + std::to_string(filler[key]) + "\n";
    }
    // The keys that change sort last, so a file cut at a line end loses them first.
    const std::string start = initial + "zz_a=1\nzz_b=1\n";
    writeFile(path_, start);
    hs::Preferences writer(path_);
    writer.load();
    ASSERT_EQ(writer.get("zz_b"), 1);

    const std::string complete[] = {start, initial + "zz_a=2\nzz_b=1\n",
                                    initial + "zz_a=2\nzz_b=2\n", initial + "zz_a=1\nzz_b=2\n"};

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // A write takes from tens of microseconds to a few milliseconds (fsync):
    // the range covers the fork and the first few writes.
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int changed = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child says when it starts writing, so that a busy machine (a
        // slow fork) does not turn every kill into one before the first write.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(1);
            for (int v = 2;; v = 3 - v) {
                writer.set("zz_a", v);
                writer.set("zz_b", v);
            }
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(useconds_t(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        warnings_.clear();
        auto p = make();
        p.load();
        ASSERT_TRUE(warnings_.empty()) << warnings_[0];
        const std::string text = readFile(path_);
        ASSERT_TRUE(std::find(std::begin(complete), std::end(complete), text) != std::end(complete))
            << "file after the kill, " << text.size() << " bytes, ending:\n"
            << text.substr(text.size() > 40 ? text.size() - 40 : 0);
        ASSERT_EQ(p.get("key199", INT_MIN), filler["key199"]);
        if (text != start) ++changed;
        writeFile(path_, start);  // each child starts from the same file
    }
    // Kills did fall among the writes, not all before the first one.
    EXPECT_GT(changed, kKills / 10);
    // Each start cleared the temporary file that a kill between create and
    // rename left: nothing piles up.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"prefs.txt"});
}

// A write killed between its temporary file and the rename leaves
// "prefs.txt.XXXXXX" behind; the next start clears them, and only them.
TEST_F(PreferencesTest, TheNextStartRemovesTheTemporaryFilesOfKilledWrites) {
    writeFile(path_, "level2_saves=1\n");
    const std::vector<std::string> stale = {"prefs.txt.a1B2c3", "prefs.txt.ZZZZZZ", "prefs.txt.000000"};
    const std::vector<std::string> kept = {"prefs.txt", "prefs.txt.bak", "prefs.txt.ABCDEFG",
                                           "prefs.txt.ab-cde", "other.txt.abcdef", "prefs.txtabcdef"};
    for (const auto& name : stale) writeFile(dir_ + "/" + name, "level3_saves=");
    for (const auto& name : kept)
        if (name != "prefs.txt") writeFile(dir_ + "/" + name, "x");
    fs::create_directory(dir_ + "/prefs.txt.dirdir");  // not a file: left alone
    auto p = make();
    p.load();
    EXPECT_EQ(p.get("level2_saves", 0), 1);
    std::vector<std::string> left = folderEntries();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back("prefs.txt.dirdir");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(warnings_.empty());
}

// No preferences file of the game comes near 64 KiB: a larger one is damaged
// (and is not read to its end, however large it is).
TEST_F(PreferencesTest, AFileOver64KiBIsDamaged) {
    std::string text;
    for (int i = 0; text.size() <= hs::Preferences::kMaxFileBytes; ++i)
        text += "key" + std::to_string(i) + "=1\n";
    writeFile(path_, text);
    auto p = make();
    p.load();
    EXPECT_EQ(p.get("key0", 0), 0);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "preferences file " + path_ +
                                " is damaged (larger than 65536 bytes); starting from defaults");
}

}  // namespace
