// SPDX-License-Identifier: MIT
// Damaged and missing files met while the game runs: what shows and what the
// trace says (the table in README.md, "When an input is bad").
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "RenderFixture.h"
#include "TestSupport.h"
#include "platform/log/Trace.h"
#include "platform/render/DrawContext.h"
#include "platform/render/PictureBudget.h"

namespace hs {
namespace {

using test::kBack;
using test::kMagenta;

// Feeds broken images, fonts and scene files to a running world and checks both what is drawn and
// what the trace says. Each test writes its files into a temporary asset folder, lets the
// renderer, a DrawContext or the scene loader meet them, and then counts or searches the trace
// lines. Most faults are met twice, to show that a report is not repeated. Scene tests also check
// that a failed load leaves the running scene in place.
long count(const std::vector<std::string>& lines, const std::string& text) {
    return long(std::count(lines.begin(), lines.end(), text));
}

// For messages whose end is not fixed by the test. rfind from position 0 matches only at the start
// of a line.
long countPrefix(const std::vector<std::string>& lines, const std::string& start) {
    return long(std::count_if(lines.begin(), lines.end(),
                              [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

class DamagedImage : public test::RenderFixture {};

// Three kinds of damage must look the same on screen and give one report each, although each image
// is drawn twice.
TEST_F(DamagedImage, DrawsTheMagentaPlaceholderAndReportsOnce) {
    // The first bytes of a real PNG, a text file, an empty file.
    const std::string good = assets.fill("good.png", 4, 4, test::kRed);
    std::string png;
    {
        // Binary mode keeps the PNG's bytes as they are on every platform; the cut file below must
        // be a true first half of it.
        std::ifstream in(assets.root() + "/" + good, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut.png", png.substr(0, png.size() / 2)},
        {"text.png", "this is not a picture\n"},
        {"empty.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a path of its own, so the one report already made for an earlier image
        // cannot hide this one.
        assets.write(std::string("sprites/") + c.name, c.bytes);
        auto& s = sprite(c.name, std::string("sprites/") + c.name);
        s.size = {4, 2};
        renderer.draw(*world);
        renderer.draw(*world);
        // One point inside the sprite and one outside: the placeholder keeps to the sprite's size
        // and does not fill the view.
        EXPECT_EQ(at(15, 10), kMagenta);
        EXPECT_EQ(at(1, 1), kBack);
        EXPECT_EQ(countPrefix(world->trace().lines(),
                              std::string("@error image sprites/") + c.name + " cannot be read"),
                  1);
        world->destroy(s.gameObject());
        world->runFrame(1.0f / 60);
    }
}

// Issue 26: four pictures of 8192 x 8192 in one scene took 2.5 GB. The
// pictures a scene holds are counted by their headers before they are
// decoded (here against a limit of 100 pixels); a picture cached by an
// earlier scene counts again in the scene that draws it.
TEST_F(DamagedImage, TheScenesPicturesTogetherStayWithinTheirLimitIssue26) {
    PictureBudget& budget = world->services().state<PictureBudget>();
    budget.setLimit(100);
    auto& big = sprite("Big", assets.fill("big.png", 8, 8, test::kRed), {-9, 0});
    sprite("Mid", assets.fill("mid.png", 6, 6, test::kGreen), {0, 0});
    auto& dot = sprite("Dot", assets.fill("dot.png", 4, 4, test::kBlue), {9, 0});
    dot.size = {4, 4};
    const std::string refused =
        "@error image sprites/dot.png cannot be read: 4x4 pixels, and "
        "the scene's pictures together may have no more than 100";
    renderer.draw(*world);
    renderer.draw(*world);
    EXPECT_EQ(at(6, 10), test::kRed);
    EXPECT_EQ(at(15, 10), test::kGreen);
    EXPECT_EQ(at(24, 10), kMagenta);
    EXPECT_EQ(count(world->trace().lines(), refused), 1) << "once, not at every frame";
    EXPECT_EQ(budget.held(), 100);

    // Another scene without the big one: the dot fits beside the cached middle one.
    world->destroy(big.gameObject());
    world->runFrame(1.0f / 60);
    budget.newScene();
    renderer.draw(*world);
    EXPECT_EQ(at(24, 10), test::kBlue);
    EXPECT_EQ(budget.held(), 36 + 16);
    // The big one, cached by the first scene, does not fit in this one.
    sprite("Big", "sprites/big.png", {-9, 0}).size = {8, 8};
    renderer.draw(*world);
    EXPECT_EQ(at(6, 10), kMagenta);
    EXPECT_EQ(countPrefix(world->trace().lines(),
                          "@error image sprites/big.png cannot be read: 8x8 pixels, and the scene"),
              1);
}

/// Text drawn straight through a DrawContext, with the font faults it meets.
class FontFallback : public ::testing::Test {
protected:
    FontFallback() : ctx(60, 30) {
        world = test::makeWorld(assets.root());
        files = Files(assets.root());
        std::filesystem::create_directories(assets.root() + "/fonts");
        // Present but unreadable, to be told apart from a font that is not there at all.
        assets.write("fonts/broken.ttf", "not a font at all");
        std::filesystem::copy_file(std::string(HANDSPA_ASSETS) + "/fonts/Quicksand-Bold.ttf",
                                   assets.root() + "/fonts/good.ttf");
        // The context reads its fonts through `files` and reports to the world, so both are set up
        // before this.
        ctx.bind(files, world.get());
    }

    /// Pixels that the text changed.
    int drawn(const std::string& font) {
        ctx.clear({0, 0, 0, 1});
        const ScreenXform xf{{30, 15}, {1, 0}, {0, -1}};
        ctx.text("Hello", font, 20, 1, TextAlign::Center, xf, {1, 1, 1, 1});
        ctx.endFrame();
        // Anything but opaque black, the colour of the clear, counts as text, the soft edges of
        // letters included. Zero means nothing was drawn.
        int n = 0;
        for (int y = 0; y < ctx.height(); ++y)
            for (int x = 0; x < ctx.width(); ++x) n += ctx.pixel(x, y) != 0xff000000;
        return n;
    }
    const std::vector<std::string>& lines() { return world->trace().lines(); }

    // Members are destroyed from last to first, so the context goes while the world and files it
    // was bound to still exist, and the folder goes last.
    test::TempAssets assets;
    Files files;
    std::unique_ptr<World> world;
    DrawContext ctx;
};

// A font file that is not there, and one that is there but is no font.
const struct {
    const char* font;
    // Follows the font's path directly in the expected line, so it brings its own leading space.
    const char* why;
} kBadFonts[] = {{"fonts/none.ttf", " not found"}, {"fonts/broken.ttf", " cannot be read"}};

TEST_F(FontFallback, AMissingOrDamagedFontDrawsWithASystemFontAndSaysSo) {
    const std::string system = std::string(HANDSPA_ASSETS) + "/fonts/Quicksand-Bold.ttf";
    // The first path does not exist, so the search has to go on to the second, which is also the
    // font named in the message.
    ctx.setFallbackFonts({"/no/such/font.ttf", system});
    EXPECT_GT(drawn("fonts/good.ttf"), 0);
    // The good font drew without a message; a line here would mean the fallback was used for it.
    EXPECT_TRUE(lines().empty());
    for (const auto& c : kBadFonts) {
        SCOPED_TRACE(c.font);
        EXPECT_GT(drawn(c.font), 0);
        EXPECT_GT(drawn(c.font), 0);
        // Text drawn twice with the same bad font leaves this line once. It is a plain note, not
        // an "@error", because the text can still be read.
        EXPECT_EQ(
            count(lines(), std::string("font ") + c.font + c.why + "; drawing text with " + system),
            1);
    }
    EXPECT_EQ(countPrefix(lines(), "@error"), 0);
}

TEST_F(FontFallback, WithoutASystemFontTextIsNotDrawnAndOneErrorNamesTheFont) {
    ctx.setFallbackFonts({"/no/such/font.ttf"});
    for (const auto& c : kBadFonts) {
        SCOPED_TRACE(c.font);
        EXPECT_EQ(drawn(c.font), 0);
        EXPECT_EQ(drawn(c.font), 0);
        // Now the text is lost, so the message is an "@error", again once for two draws.
        EXPECT_EQ(count(lines(), std::string("@error font ") + c.font + c.why +
                                     " and no system font to fall back on: text is not drawn"),
                  1);
    }
    EXPECT_GT(drawn("fonts/good.ttf"), 0) << "a good font still draws";
}

TEST(SceneAtRunTime, ASceneThatDoesNotLoadLeavesTheRunningOneAndReportsWhy) {
    test::TempAssets assets;
    std::filesystem::create_directories(assets.root() + "/scenes");
    assets.write("scenes/Home.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    assets.write("scenes/Cut.json", "{\"objects\": [\n");
    // Three separate problems in one file: they must all be reported by a single load, not just
    // the first.
    assets.write("scenes/Holes.json", R"({"objects": [
        {"name": "S", "components": [{"type": "Sprite", "image": "sprites/nope.png"}]},
        {"name": "M", "components": [{"type": "AudioSource", "clip": "sounds/nope.ogg"}]},
        {"name": "X", "components": [{"type": "Nope"}]}]})");
    auto world = test::makeWorld(assets.root());
    ASSERT_EQ(world->loadSceneNow("Home"), std::nullopt);
    const struct {
        const char* scene;
        std::vector<std::string> errors;
    } cases[] = {
        {"NoSuch", {"@error no scene \"NoSuch\" (scenes/NoSuch.json not found)"}},
        {"", {"@error no scene \"\" (scenes/.json not found)"}},
        {"Cut", {"@error scenes/Cut.json: line 2, column 1: malformed JSON"}},
        {"Holes",
         {"@error scenes/Holes.json: S: Sprite.image: image file \"sprites/nope.png\" not found",
          "scenes/Holes.json: M: AudioSource.clip: sound file \"sounds/nope.ogg\" not found",
          "scenes/Holes.json: X: unknown component type \"Nope\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Only lines added from here on belong to this case.
        const std::size_t before = world->trace().lines().size();
        // Unlike loadSceneNow, this hands back no error: a failure shows only in the trace. The
        // frames after it let the request be carried out.
        world->loadScene(c.scene);
        world->runFrame(1.0f / 60);
        world->runFrame(1.0f / 60);
        EXPECT_EQ(world->sceneName(), "Home");
        EXPECT_NE(world->find("A"), nullptr);
        EXPECT_NE(world->find("B"), nullptr);
        std::string said;
        for (std::size_t i = before; i < world->trace().lines().size(); ++i)
            said += world->trace().lines()[i] + "\n";
        // Searched in the joined text, so it does not matter how the problems are split into trace
        // entries.
        for (const std::string& e : c.errors) EXPECT_NE(said.find(e), std::string::npos) << said;
    }
}

// Issue 8: objects nested some thousands deep ran the loader out of stack.
TEST(SceneAtRunTime, NestingTooDeepIsAProblemNotACrashIssue8) {
    test::TempAssets assets;
    std::filesystem::create_directories(assets.root() + "/scenes");
    // Each level adds two to the nesting, an object and its list of children, on top of two for
    // the outer object and its list. So 100 levels are 202 deep, under the limit of 256, and 20000
    // levels are 40002.
    auto nested = [](int levels) {
        std::string s = "{\"objects\": [";
        for (int i = 0; i < levels; ++i) s += "{\"name\": \"a\", \"children\": [";
        for (int i = 0; i < levels; ++i) s += "]}";
        return s + "]}";
    };
    assets.write("scenes/Deep.json", nested(20000));
    // The deep part sits in an included file, so the message must name both the scene and the file
    // it includes.
    assets.write("scenes/prefabs.json", "{\"prefabs\": {\"P\": " + std::string(30000, '[') +
                                            std::string(30000, ']') + "}}");
    assets.write("scenes/DeepLib.json", R"({"include": ["prefabs.json"], "objects": []})");
    assets.write("scenes/Fine.json", nested(100));
    auto world = test::makeWorld(assets.root());
    EXPECT_EQ(world->loadSceneNow("Deep"),
              "scenes/Deep.json: lists and objects nested more than 256 deep");
    EXPECT_EQ(world->loadSceneNow("DeepLib"),
              "scenes/DeepLib.json: include: scenes/prefabs.json: lists and objects nested more "
              "than 256 deep");
    ASSERT_EQ(world->loadSceneNow("Fine"), std::nullopt) << "a hundred levels of children load";
    int depth = 0;
    // Follows the first child down to the object without children, to show that no level was
    // dropped.
    for (GameObject* o = world->find("a"); o;
         o = o->children().empty() ? nullptr : o->children()[0])
        ++depth;
    EXPECT_EQ(depth, 100);
    // Brackets inside strings are text, not nesting.
    assets.write("scenes/Brackets.json",
                 R"({"objects": [{"name": ")" + std::string(1000, '[') + R"(\"{"}]})");
    // The quote after the thousand brackets is escaped, so the string goes on and the brace behind
    // it is text too. The real nesting is only 3.
    EXPECT_EQ(world->loadSceneNow("Brackets"), std::nullopt);
}

// A file's bytes quoted in a message reach the terminal: control bytes must
// not move the cursor, recolour it or ring its bell.
TEST(PrintableText, ControlBytesAreWrittenOutAndTextStays) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, \"quoted\" = 1", "plain text, \"quoted\" = 1"},
        {"two lines\n\tand a tab", "two lines\n\tand a tab"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("nul\0bell\a\rback\x7f", 15), "nul\\x00bell\\x07\\x0dback\\x7f"},
        {"C1 \xc2\x9b"
         "31m",
         "C1 \\u009b31m"},
        {"caf\xc3\xa9 \xe4\xb8\xad \xc2\xa0", "caf\xc3\xa9 \xe4\xb8\xad \xc2\xa0"},
        {"cut \xc2", "cut \xc2"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(printableText(in), out);
    }
}

// Issue 26: a token of a file is quoted in a message with at most 200 bytes
// of it (cut at a character's end) and its length, and named when it is not
// UTF-8 (its stray bytes written out).
TEST(MessageText, TokensAreQuotedShortAndNamedWhenNotUtf8Issue26) {
    const std::string a200(200, 'a'), e198 = std::string(198, 'e') + "\xc3\xa9";
    const std::pair<std::string, std::string> cases[] = {
        {"Sprite", "\"Sprite\""},
        {"", "\"\""},
        {"caf\xc3\xa9 \xe4\xb8\xad", "\"caf\xc3\xa9 \xe4\xb8\xad\""},
        {a200, "\"" + a200 + "\""},
        {a200 + "b", "\"" + a200 + "...\" (201 bytes)"},
        {e198 + "\xc3\xa9", "\"" + e198 + "...\" (202 bytes)"},
        {std::string(199, 'e') + "\xc3\xa9", "\"" + std::string(199, 'e') + "...\" (201 bytes)"},
        {"caf\xe9", "\"caf\\xe9\" (not UTF-8)"},
        {"cut \xc3", "\"cut \\xc3\" (not UTF-8)"},
        {"\xc0\xaf overlong", "\"\\xc0\\xaf overlong\" (not UTF-8)"},
        {"\xed\xa0\x80 surrogate", "\"\\xed\\xa0\\x80 surrogate\" (not UTF-8)"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in.substr(0, 20));
        EXPECT_EQ(quote(in), out);
    }
    EXPECT_EQ(clipped(a200 + "b"), a200 + "... (201 bytes)");
}

// Issue 26: control bytes of a file reached `--trace -` on a terminal as they
// are; a terminal now gets them written out, a file as they are, and the
// lines scripts read stay as they are.
TEST(TraceSink, ATerminalGetsControlBytesWrittenOutAFileAsTheyAreIssue26) {
    const std::string line = "@error scene \x1b[31mred\x07";
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    {
        Trace terminal;
        ASSERT_TRUE(terminal.open(::ptsname(master)));
        terminal.line(line);
        EXPECT_TRUE(terminal.has(line));
    }
    char buf[256];
    const ssize_t n = ::read(master, buf, sizeof buf);
    ::close(master);
    ASSERT_GT(n, 0);
    // The terminal's own line end follows (\r\n).
    EXPECT_EQ(std::string(buf, std::size_t(n)).rfind("@error scene \\x1b[31mred\\x07\r\n", 0), 0u)
        << std::string(buf, std::size_t(n));

    test::TempAssets dir;
    const std::string file = dir.root() + "/trace.txt";
    {
        Trace t;
        ASSERT_TRUE(t.open(file));
        t.line(line);
    }
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), line + "\n");
}

// Issue 26: a reader of the trace that went away (`--trace - | head -n 3`)
// ended the game with SIGPIPE, saying nothing: the trace stops, with one line
// on standard error, and the game (its scripts' lines) plays on.
TEST(TraceSink, AReaderThatGoesAwayStopsTheTraceNotTheGameIssue26) {
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);  // as the app has it
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string sink = "/proc/self/fd/" + std::to_string(fds[1]);
    Trace t;
    ASSERT_TRUE(t.open(sink));
    t.line("@scene MainMenu");
    ::close(fds[0]);
    ::testing::internal::CaptureStderr();
    t.line("@hint tap Play");
    t.line("@hint tap Play again");
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::close(fds[1]);
    std::signal(SIGPIPE, oldPipe);
    EXPECT_EQ(said, "handspa: the trace to " + sink +
                        " stopped (its reader went away); the game plays on\n");
    EXPECT_TRUE(t.has("@hint tap Play again"));
}

// Random bytes full of brackets are malformed JSON, said where they go wrong,
// not "nested too deep": the depth is counted only while the text can still
// be JSON.
TEST(SceneAtRunTime, RandomBytesAreMalformedJsonNotTooDeep) {
    test::TempAssets assets;
    std::filesystem::create_directories(assets.root() + "/scenes");
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes;
    // Two of every three bytes are opening brackets, about 2666 in all. Counting them without
    // noticing the bad bytes between would pass 256 and give the wrong message.
    for (int i = 0; i < 4000; ++i) bytes += i % 3 ? '[' : char(rng() & 0xff);
    // What comes first decides. A raw tab is not allowed inside a JSON string, so the second text
    // fails before its 300 brackets, and the third fails at its first byte. The last is already
    // 257 deep before its bad byte.
    const std::pair<std::string, std::string> cases[] = {
        {"[" + bytes, "malformed JSON"},
        {"{\"objects\": [\"tab\tin a string\", " + std::string(300, '[') + "]}", "malformed JSON"},
        {"]]]" + std::string(300, '['), "malformed JSON"},
        {std::string(300, '[') + "\x01", "nested more than 256 deep"},  // deep before it goes wrong
    };
    auto world = test::makeWorld(assets.root());
    for (const auto& [text, says] : cases) {
        assets.write("scenes/Bytes.json", text);
        const auto err = world->loadSceneNow("Bytes");
        ASSERT_TRUE(err);
        EXPECT_NE(err->find(says), std::string::npos) << *err;
        EXPECT_EQ(err->find("scenes/Bytes.json: "), 0u) << *err;
    }
}

}  // namespace
}  // namespace hs
