// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/app/Options.h"

using hs::Options;

namespace {

// Checks that Options::parse turns a list of arguments either into filled fields or into one exact
// error message. Each row of this type pairs arguments, without a program name, with the full text
// expected back. The later tests read the fields of an accepted line.
struct BadLine {
    std::vector<std::string> args;
    const char* message;
};

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    // Rows about a missing partner option carry a valid value, as in "--events 10", so that the
    // absent --monkey is the one thing wrong.
    const BadLine cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--size", "big"},
         "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, such as 1350x900, not \"big\""},
        {{"--size", "1350x0"},
         "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, such as 1350x900, not \"1350x0\""},
        {{"--size", "10x10x10"},
         "--size takes WIDTHxHEIGHT in pixels, 16 to 8192 each, such as 1350x900, not "
         "\"10x10x10\""},
        {{"--seed", "-4"}, "--seed takes a whole number 0 or more, not \"-4\""},
        {{"--frames", "ten"}, "--frames takes a whole number 0 or more, not \"ten\""},
        {{"--headless", "--trace"}, "--trace needs a value"},
        {{"--monkey", "x"}, "--monkey takes a seed, a whole number 0 or more, not \"x\""},
        {{"--monkey", "1", "--events", "0"}, "--events takes a whole number 1 or more, not \"0\""},
        {{"--events", "10"}, "--events needs --monkey"},
        {{"--guided"}, "--guided needs --monkey"},
        {{"--monkey", "1", "--levels", "2"}, "--levels needs --guided"},
        {{"--monkey", "1", "--guided", "--levels", "0"},
         "--levels takes a whole number 1 or more, not \"0\""},
        {{"--monkey", "1", "--script", "a.script"}, "--monkey and --script cannot go together"},
    };
    for (const auto& c : cases) {
        Options o;
        auto err = Options::parse(c.args, o);
        // Stops the test when a bad line was accepted, since *err below needs a message to read.
        ASSERT_TRUE(err) << c.message;
        EXPECT_EQ(*err, c.message);
    }
}

TEST(Options, AGoodCommandLine) {
    Options o;
    // An empty result means success. The lone "-" after --trace is accepted as its value.
    ASSERT_FALSE(Options::parse({"--headless", "--scene", "Scene1", "--size", "800x600", "--trace",
                                 "-", "--seed", "42", "--frames", "10", "--no-ads"},
                                o));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Scene1");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.frames, 10);
    EXPECT_TRUE(o.noAds);
    EXPECT_FALSE(o.monkey);
}

TEST(Options, RandomPlayHasItsOwnSeed) {
    Options o;
    ASSERT_FALSE(Options::parse({"--monkey", "0", "--seed", "9", "--events", "500"}, o));
    // Presence is tested apart from the value, because seed 0 is a valid seed and must not read as
    // random play being off.
    ASSERT_TRUE(o.monkey);
    EXPECT_EQ(*o.monkey, 0u);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.events, 500);
}

}  // namespace
