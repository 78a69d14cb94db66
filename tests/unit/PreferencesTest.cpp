// SPDX-License-Identifier: MIT
#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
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

// The lines as the game writes them: with the check line after them, the
// CRC-32 of the lines as a signed 32-bit number.
std::string checked(const std::string& lines) {
    const auto crc =
        std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(lines.data()), uInt(lines.size())));
    return lines + "#check=" + std::to_string(std::int32_t(crc)) + "\n";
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
    EXPECT_EQ(onDisk[0], checked("level2_saves=3\n"));
    EXPECT_EQ(onDisk[4],
              checked("InitailScene=-7\nlevel2_saves=4\nmax=2147483647\nmin=-2147483648\n"));
    EXPECT_EQ(readFile(path_ + ".last-good"), onDisk[4]);

    auto q = make();
    q.load();
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(q.get("level2_saves"), 4);
    EXPECT_EQ(q.get("InitailScene"), -7);
    EXPECT_EQ(q.get("min"), INT_MIN);
    EXPECT_EQ(q.get("max"), INT_MAX);
    // Only the store's own files are left: no temporary files.
    std::vector<std::string> left = folderEntries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"prefs.txt", "prefs.txt.last-good"}));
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
    EXPECT_EQ(readFile(path_), checked("a=1\n"));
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
        {"with its check", checked("a=1\nb=2\n"), {{"a", 1}, {"b", 2}}},
        {"any line order", "z=1\na=2\n", {{"a", 2}, {"z", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        fs::remove(path_ + ".last-good");  // alone, as a file written by hand is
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
        EXPECT_EQ(readFile(path_), checked(expected + "zzz=0\n"));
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
        {"a check that does not match", checked("InitailScene=1\n").substr(15)},
        {"a check before the end", checked("a=1\n") + "b=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        fs::remove(path_ + ".last-good");  // no copy to recover from
        writeFile(path_, good + c.bytes);
        auto p = make();
        p.load();
        EXPECT_FALSE(p.has("InitailScene"));
        EXPECT_EQ(p.get("InitailScene", -1), -1);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(path_), std::string::npos) << warnings_[0];
        EXPECT_NE(warnings_[0].find("damaged"), std::string::npos) << warnings_[0];
        EXPECT_NE(warnings_[0].find("starting from defaults"), std::string::npos) << warnings_[0];
        EXPECT_EQ(warnings_[0].find('\n'), std::string::npos);
        // Kept aside as it was, for whoever wants to look.
        EXPECT_EQ(readFile(path_ + ".damaged"), good + c.bytes);

        // The next write leaves a clean file that loads without a word.
        p.set("level2_saves", 1);
        EXPECT_EQ(readFile(path_), checked("level2_saves=1\n"));
        warnings_.clear();
        auto q = make();
        q.load();
        EXPECT_TRUE(warnings_.empty());
        EXPECT_EQ(q.get("level2_saves"), 1);
    }
}

TEST_F(PreferencesTest, KeysTheFileCannotHoldAreRefused) {
    const std::string keys[] = {"",        "a=b",         "a\nb", "two words", "tab\tx",
                                "nul\0x"s, "caf\xc3\xa9", "cr\r", "#check",    "#mine"};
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
    EXPECT_EQ(readFile(path_), checked("a=1\n"));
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

// Issue 26: with HOME unset, or a data folder that cannot be made, there is
// no place for the preferences; the caller is told why (and says it once).
TEST_F(PreferencesTest, WithoutAPlaceForTheFileTheDefaultPathSaysWhyIssue26) {
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto home = saved("HOME"), data = saved("XDG_DATA_HOME");
    struct Case {
        std::optional<std::string> home, data;
        const char* why;
    } cases[] = {
        {std::nullopt, std::nullopt, "HOME"},
        {dir_, dir_ + "/prefs.txt/data", "Not a directory"},  // a file where a folder belongs
    };
    writeFile(path_, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const auto& [name, value] :
             {std::pair{"HOME", c.home}, std::pair{"XDG_DATA_HOME", c.data}})
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        std::string why;
        const std::string path = hs::Preferences::defaultPath(&why);
        EXPECT_EQ(path, "");
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    for (const auto& [name, value] : {std::pair{"HOME", home}, std::pair{"XDG_DATA_HOME", data}})
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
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
    const std::string start = checked(initial + "zz_a=1\nzz_b=1\n");
    writeFile(path_, start);
    writeFile(path_ + ".last-good", start);
    hs::Preferences writer(path_);
    writer.load();
    ASSERT_EQ(writer.get("zz_b"), 1);

    const std::string complete[] = {start, checked(initial + "zz_a=2\nzz_b=1\n"),
                                    checked(initial + "zz_a=2\nzz_b=2\n"),
                                    checked(initial + "zz_a=1\nzz_b=2\n")};

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // A write takes from tens of microseconds to a few milliseconds (fsync,
    // and the file read again first): the range covers the fork and the
    // first few writes.
    std::uniform_int_distribution<int> delayUs(0, 6000);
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
        // The copy beside it is one complete write too (the last or the one before).
        const std::string copy = readFile(path_ + ".last-good");
        ASSERT_TRUE(std::find(std::begin(complete), std::end(complete), copy) !=
                    std::end(complete));
        writeFile(path_, start);  // each child starts from the same files
        writeFile(path_ + ".last-good", start);
    }
    // Kills did fall among the writes, not all before the first one.
    EXPECT_GT(changed, kKills / 10);
    // Each start cleared the temporary file that a kill between create and
    // rename left: nothing piles up.
    std::vector<std::string> left = folderEntries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"prefs.txt", "prefs.txt.last-good"}));
}

// Runs `step` in a process of its own (another game on the same file) and
// waits for it; false when it did not end well.
bool inAnotherProcess(const std::function<void()>& step) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        step();
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Issue 26: two games on one file. A read it, B stored level 3's unlock, and
// A's next write (a tap on the music switch) put all of A's memory over the
// file: the unlock was gone. A write now applies only its own change to the
// file as it is, and an unlock never goes back, whoever writes.
TEST_F(PreferencesTest, TwoGamesOnOneFileKeepWhatTheOtherChangedIssue26) {
    const std::vector<std::string> progress = {"level2_saves", "level3_saves"};
    writeFile(path_, checked("InitailScene=1\nlevel2_saves=1\n"));
    auto a = make();
    a.keepRising(progress);
    a.load();
    const auto game = [&](const std::function<void(hs::Preferences&)>& play) {
        return inAnotherProcess([&] {
            hs::Preferences b(path_);
            b.keepRising(progress);
            b.onWarning = [](std::string_view) { ::_exit(3); };
            b.load();
            play(b);
        });
    };
    ASSERT_TRUE(game([](hs::Preferences& b) { b.set("level3_saves", 1); }));
    a.set("music_off", 1);
    EXPECT_EQ(readFile(path_),
              checked("InitailScene=1\nlevel2_saves=1\nlevel3_saves=1\nmusic_off=1\n"));
    EXPECT_EQ(a.get("level3_saves"), 1) << "what A wrote is what A holds";

    // B switches the music back on; A's own switch of the music is in the
    // file already and does not come back with A's next write.
    ASSERT_TRUE(game([](hs::Preferences& b) { b.set("music_off", 0); }));
    a.set("sound_off", 1);
    EXPECT_EQ(readFile(path_), checked("InitailScene=1\nlevel2_saves=1\nlevel3_saves=1\n"
                                       "music_off=0\nsound_off=1\n"));

    // An unlock set back to 0 stays 1, in the file and in memory.
    ASSERT_TRUE(game([](hs::Preferences& b) {
        b.set("level3_saves", 0);
        if (b.get("level3_saves") != 1) ::_exit(4);
    }));
    a.set("level2_saves", 0);
    EXPECT_EQ(a.get("level2_saves"), 1);
    auto c = make();
    c.load();
    EXPECT_EQ(c.get("level2_saves"), 1);
    EXPECT_EQ(c.get("level3_saves"), 1);
    EXPECT_EQ(readFile(path_ + ".last-good"), readFile(path_));
    EXPECT_TRUE(warnings_.empty()) << warnings_[0];
}

// Two games writing at once, each its own key a hundred times: under the
// folder's lock each write reads the other's last one, so neither ever sees
// the other's count go back in the file, and none is lost at the end.
TEST_F(PreferencesTest, TwoGamesWritingAtOnceLoseNoWriteIssue26) {
    constexpr int kWrites = 100;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> games;
    for (const char* key : {"a", "b"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(go[1]);
            char start = 0;
            if (::read(go[0], &start, 1) != 0) ::_exit(1);  // both start when the pipe closes
            hs::Preferences p(path_);
            p.onWarning = [](std::string_view) { ::_exit(2); };
            p.load();
            const std::string other = key == std::string("a") ? "b" : "a";
            int seen = 0;
            for (int i = 1; i <= kWrites; ++i) {
                p.set(key, i);
                hs::Preferences now(path_);
                now.load();
                if (now.get(key) != i || now.get(other) < seen) ::_exit(3);
                seen = now.get(other);
            }
            ::_exit(0);
        }
        games.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t g : games) {
        int status = 0;
        ASSERT_EQ(::waitpid(g, &status, 0), g);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    auto p = make();
    p.load();
    EXPECT_EQ(p.get("a"), kWrites);
    EXPECT_EQ(p.get("b"), kWrites);
    EXPECT_TRUE(warnings_.empty());
}

// A write killed between its temporary file and the rename leaves
// "prefs.txt.XXXXXX" behind; the next start clears them, and only them.
TEST_F(PreferencesTest, TheNextStartRemovesTheTemporaryFilesOfKilledWrites) {
    writeFile(path_, "level2_saves=1\n");
    const std::vector<std::string> stale = {"prefs.txt.a1B2c3", "prefs.txt.ZZZZZZ",
                                            "prefs.txt.000000"};
    const std::vector<std::string> kept = {"prefs.txt",         "prefs.txt.bak",
                                           "prefs.txt.ABCDEFG", "prefs.txt.ab-cde",
                                           "other.txt.abcdef",  "prefs.txtabcdef"};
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
                                " is damaged (larger than 65536 bytes); kept as " + path_ +
                                ".damaged; no copy to recover from; starting from defaults");
}

// A preferences file of a child who has played both levels, damaged at every
// byte in every way a disk or a hand can, then written once as the game
// writes (the consent answer again): no unlock is ever lost.
TEST_F(PreferencesTest, DamageAnywhereNeverLosesAnUnlockOfTheLastGoodFile) {
    {
        auto p = make();
        p.set("InitailScene", 1);
        p.set("level2_saves", 1);
        p.set("level3_saves", 1);
    }
    const std::string file = readFile(path_);
    ASSERT_EQ(readFile(path_ + ".last-good"), file);
    struct Damage {
        const char* kind;
        std::string (*apply)(const std::string& text, std::size_t at);
    };
    const Damage damages[] = {
        {"cut off", [](const std::string& t, std::size_t at) { return t.substr(0, at); }},
        {"a NUL", [](const std::string& t,
                     std::size_t at) { return t.substr(0, at) + '\0' + t.substr(at + 1); }},
        {"one bit flipped",
         [](const std::string& t, std::size_t at) {
             std::string d = t;
             d[at] = char(d[at] ^ 0x01);  // '1' becomes '0', "saves" "sav`s"
             return d;
         }},
        {"a byte flipped",
         [](const std::string& t, std::size_t at) {
             std::string d = t;
             d[at] = char(~d[at]);
             return d;
         }},
        {"garbage put in",
         [](const std::string& t, std::size_t at) {
             return t.substr(0, at) + "x=7\nq" + t.substr(at);
         }},
        {"garbage appended",
         [](const std::string& t, std::size_t at) {
             return t + std::string(at % 3 == 0 ? "zz=1\n" : at % 3 == 1 ? "\x89PNG" : "\n");
         }},
    };
    int cases = 0;
    for (const Damage& damage : damages) {
        for (std::size_t at = 0; at < file.size(); ++at) {
            SCOPED_TRACE(std::string(damage.kind) + " at byte " + std::to_string(at));
            const std::string damaged = damage.apply(file, at);
            if (damaged == file) continue;
            ++cases;
            writeFile(path_, damaged);
            writeFile(path_ + ".last-good", file);
            fs::remove(path_ + ".damaged");
            warnings_.clear();
            {
                auto p = make();
                p.load();
                ASSERT_EQ(warnings_.size(), 1u);
                EXPECT_NE(warnings_[0].find("recovered from " + path_ + ".last-good"),
                          std::string::npos)
                    << warnings_[0];
                EXPECT_EQ(readFile(path_ + ".damaged"), damaged);
                p.set("InitailScene", 1);
            }
            warnings_.clear();
            auto q = make();
            q.load();
            ASSERT_TRUE(warnings_.empty()) << warnings_[0];
            EXPECT_EQ(q.get("level2_saves"), 1);
            EXPECT_EQ(q.get("level3_saves"), 1);
            EXPECT_EQ(readFile(path_), file);
        }
    }
    EXPECT_GT(cases, int(5 * file.size()));
}

// Where the values come from when the file is not whole, and what the one
// warning line says of the file and of its copy.
TEST_F(PreferencesTest, ADamagedFileIsRecoveredFromTheLastGoodCopyBesideIt) {
    const std::string good = checked("level2_saves=1\n");
    struct Case {
        const char* name;
        std::optional<std::string> file, copy;  // nullopt: absent
        bool folderInTheWay;
        int level2;  // after the load
        std::string says;
    };
    const Case cases[] = {
        {"damaged, the copy good", "level2_saves=1\nlev", good, false, 1,
         "is damaged (line 2); kept as PATH.damaged; recovered from PATH.last-good"},
        {"missing, the copy good", std::nullopt, good, false, 1,
         "is missing; recovered from PATH.last-good"},
        {"cut off at a line's end beside a copy", "level2_saves=1\n",
         checked("level2_saves=1\nlevel3_saves=1\n"), false, 1,
         "is damaged (its check line is missing); kept as PATH.damaged; recovered"},
        {"without its check beside a damaged copy: trusted, as written by hand", "level2_saves=1\n",
         "lev", false, 1, ""},
        {"damaged, the copy damaged too", "lev", "level2_saves=", false, 0,
         "is damaged (line 1); kept as PATH.damaged; PATH.last-good is damaged too; "
         "starting from defaults"},
        {"damaged, no copy", "lev", std::nullopt, false, 0,
         "is damaged (line 1); kept as PATH.damaged; no copy to recover from; starting from "
         "defaults"},
        {"a folder in the way, the copy good", std::nullopt, good, true, 1,
         "cannot be read (not a file); recovered from PATH.last-good"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path_);
        for (const char* suffix : {".last-good", ".damaged"}) fs::remove(path_ + suffix);
        if (c.file) writeFile(path_, *c.file);
        if (c.folderInTheWay) fs::create_directory(path_);
        if (c.copy) writeFile(path_ + ".last-good", *c.copy);
        warnings_.clear();
        auto p = make();
        p.load();
        EXPECT_EQ(p.get("level2_saves"), c.level2);
        if (c.says.empty()) {
            EXPECT_TRUE(warnings_.empty()) << warnings_[0];
            continue;
        }
        ASSERT_EQ(warnings_.size(), 1u);
        std::string says = c.says;
        for (std::size_t at; (at = says.find("PATH")) != std::string::npos;)
            says.replace(at, 4, path_);
        EXPECT_NE(warnings_[0].find("preferences file " + path_ + " " + says), std::string::npos)
            << warnings_[0];
        if (c.folderInTheWay) {
            EXPECT_TRUE(fs::is_directory(path_));  // left as it is
            continue;
        }
        // Recovered values are on disk at once, in both files.
        if (c.level2 == 1) {
            EXPECT_EQ(readFile(path_), readFile(path_ + ".last-good"));
            warnings_.clear();
            auto q = make();
            q.load();
            EXPECT_TRUE(warnings_.empty());
            EXPECT_EQ(q.get("level2_saves"), 1);
        }
    }
}

// Only files are replaced: a FIFO or a device named as the preferences file
// is never swapped for a file (as root, /dev/zero itself would be).
TEST_F(PreferencesTest, WhatIsNotAFileIsNeitherReadNorReplaced) {
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    auto p = make();
    p.load();  // a FIFO without a writer would block a read
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("cannot be read (not a file)"), std::string::npos) << warnings_[0];
    warnings_.clear();
    p.set("a", 1);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("not written (not a file)"), std::string::npos) << warnings_[0];
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"prefs.txt"});
}

}  // namespace
