// The command line of the binary: what each option sets, and which command lines are refused.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// An empty error is how the parser reports success, so it is checked before the options. The empty
// data folder means only that the command line named none.
TEST(CommandLine, DefaultsAreSeedOneNoTimeLimitAndTheUsersDataFolder) {
    const app::ParseResult r = app::parseCommandLine({});
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.options.headless);
    // The limit is optional, so a run without one stays distinct from a limit of 0 seconds, which
    // is a valid value.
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
    const app::Options window = app::parseCommandLine({"--window", "1280x720"}).options;
    EXPECT_EQ(window.windowWidth, 1280);
    EXPECT_EQ(window.windowHeight, 720);
    EXPECT_EQ(app::parseCommandLine({"--fever", "6"}).options.feverLevel, 6);
    EXPECT_EQ(app::parseCommandLine({"--seconds", "1e2"}).options.seconds, 100.0);
    // The one option that may come again, and its two-word neighbour.
    const app::ParseResult shots = app::parseCommandLine(
        {"--screenshot", "1:a.png", "--screenshot", "2.5:b.png", "--export-sound", "x", "f"});
    ASSERT_TRUE(shots.error.empty()) << shots.error;
    EXPECT_EQ(shots.options.screenshots.size(), 2u);
    EXPECT_EQ(shots.options.exportSoundFile, "f");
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
        // Only plain decimals: no hexadecimal, spaces, plus signs or words.
        {{"--seconds", "0x10"}, "0x10"},
        {{"--seconds", " 5"}, "' 5'"},
        {{"--seconds", "5 "}, "'5 '"},
        {{"--seconds", "+5"}, "+5"},
        {{"--seconds", "inf"}, "inf"},
        {{"--seconds", "infinity"}, "infinity"},
        {{"--screenshot", " 1:a.png"}, "' 1:a.png'"},
        {{"--screenshot", "0x1:a.png"}, "0x1:a.png"},
        {{"--seed", " 5"}, "' 5'"},
        {{"--seed", "0x10"}, "0x10"},
        {{"--seed", "+5"}, "+5"},
        {{"--fever", " 1"}, "' 1'"},
        {{"--window", " 5x5"}, "' 5x5'"},
        {{"--window", "5x 5"}, "'5x 5'"},
        {{"--window", "0x10x720"}, "0x10x720"},
        // An option with one value, given twice.
        {{"--seconds", "1", "--seconds", "2"}, "--seconds is given twice"},
        {{"--seed", "1", "--seed", "1"}, "--seed is given twice"},
        {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given twice"},
        {{"--window", "5x5", "--window", "6x6"}, "--window is given twice"},
        {{"--fever", "1", "--fever", "2"}, "--fever is given twice"},
        {{"--traffic", "lanes", "--traffic", "queue"}, "--traffic is given twice"},
        {{"--state", "a", "--state", "b"}, "--state is given twice"},
        {{"--script", "a", "--script", "b"}, "--script is given twice"},
        {{"--trace", "a", "--trace", "b"}, "--trace is given twice"},
        {{"--record", "a", "--record", "b"}, "--record is given twice"},
        {{"--replay", "a", "--replay", "b"}, "--replay is given twice"},
        {{"--export-sound", "x", "a", "--export-sound", "y", "b"}, "--export-sound is given twice"},
        {{"--seconds"}, "--seconds"},
        {{"--seed", "x"}, "x"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
        {{"--data-dir"}, "--data-dir"},
        {{"--fever", "100"}, "100"},
        {{"--fever", "x"}, "x"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--window", "1280"}, "1280"},
        {{"--window", "0x720"}, "0x720"},
        {{"--window", "99999x720"}, "99999x720"},
        {{"--window", "-5x720"}, "-5x720"},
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

TEST(CommandLine, AnOptionWhereAValueBelongsIsAnErrorNotTheValue) {
    // Taking the next word blindly would misread these: --state would swallow --seconds and leave
    // the 1 over. The short form -h counts as an option too.
    const Args cases[] = {
        {"--data-dir", "--headless"}, {"--script", "--headless"}, {"--state", "--seconds", "1"},
        {"--seconds", "--seed", "2"}, {"--seed", "--help"},       {"--screenshot", "--debug"},
        {"--data-dir", "-h"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const std::string error = app::parseCommandLine(args).error;
        EXPECT_NE(error.find(args[0] + " needs a value"), std::string::npos) << error;
        EXPECT_NE(error.find("'" + args[1] + "'"), std::string::npos) << error;
    }
    // A value that starts with one dash is still a value, and ./ gives a file a name like an
    // option.
    EXPECT_EQ(app::parseCommandLine({"--script", "./--headless"}).options.scriptFile,
              "./--headless");
    // The -1 passes as a value and is refused only by the number check, hence the different
    // message.
    EXPECT_NE(app::parseCommandLine({"--seconds", "-1"}).error.find("wants a number"),
              std::string::npos);
}

TEST(CommandLine, EchoedInputIsQuotedCutAndEscaped) {
    struct Case {
        const char* what;
        std::string word;
        std::string shows;
    };
    const Case cases[] = {
        {"a 10 MB word", std::string(10 * 1024 * 1024, 'a'), "aaaa"},
        {"an ANSI escape", "\x1b[31mred", "\\x1b[31mred"},
        {"a newline", "one\ntwo", "one\\ntwo"},
        {"a quote", "it's", "it\\'s"},
        {"bytes that are not UTF-8", "\xff\xc3", "\\xff\\xc3"},
        {"UTF-8 text", "données", "données"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Args& args : {Args{"--seconds", c.word}, Args{"--window", c.word},
                                 Args{"--fever", c.word}, Args{c.word}}) {
            const std::string error = app::parseCommandLine(args).error;
            EXPECT_NE(error.find(c.shows), std::string::npos) << error;
            EXPECT_LT(error.size(), 200u);
            for (const char ch : error)
                EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << error;
        }
    }
}

}  // namespace
