// The command line of the binary: what each option sets, and which command lines are refused.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, DefaultsAreSeedOneNoTimeLimitAndTheUsersDataFolder) {
    const app::ParseResult r = app::parseCommandLine({});
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.seconds.has_value());
    EXPECT_EQ(r.options.seed, 1u);
    EXPECT_TRUE(r.options.dataDir.empty());
    EXPECT_FALSE(r.options.help || r.options.version);
}

TEST(CommandLine, EveryOptionSetsItsValue) {
    const app::ParseResult r =
        app::parseCommandLine({"--headless", "--seconds", "2.5", "--seed", "18446744073709551615",
                               "--data-dir", "/tmp/x y"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.seconds, 2.5);
    EXPECT_EQ(r.options.seed, 18446744073709551615u);
    EXPECT_EQ(r.options.dataDir, "/tmp/x y");
    EXPECT_TRUE(app::parseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(app::parseCommandLine({"--version"}).options.version);
    EXPECT_EQ(app::parseCommandLine({"--seconds", "0"}).options.seconds, 0.0);
    EXPECT_EQ(app::parseCommandLine({"--fever", "6"}).options.feverLevel, 6);
}

TEST(CommandLine, BadCommandLinesGetOneLineThatNamesTheProblem) {
    struct Case {
        Args args;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--seconds", "abc"}, "abc"},
        {{"--seconds", "-1"}, "-1"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "1e999"}, "1e999"},
        {{"--seconds", "3s"}, "3s"},
        {{"--seconds"}, "--seconds"},
        {{"--seed", "x"}, "x"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
        {{"--data-dir"}, "--data-dir"},
        {{"--fever", "100"}, "100"},
        {{"--fever", "x"}, "x"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--bogus"}, "--bogus"},
        {{"--headless", "extra"}, "extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const std::string error = app::parseCommandLine(c.args).error;
        ASSERT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

}  // namespace
