// The files of one command line: an output named like an input, or like another output, is
// refused before the run starts, by its name or by the file it reaches.
#include <gtest/gtest.h>

#include <fstream>

#include "BinaryRun.h"
#include "TempDir.h"
#include "app/CommandLine.h"

namespace {

namespace fs = std::filesystem;
using test::Args;

TEST(FileClash, AnOutputThatIsAnInputOrAnotherOutputIsABadCommandLine) {
    test::TempDir dir;
    const std::string f = (dir.path() / "run.replay").string();
    std::ofstream(f) << "skidra-replay 1\n";
    const std::string other = (dir.path() / "other").string();
    fs::create_symlink(f, other);
    fs::create_hard_link(f, dir.path() / "hard");
    const std::string hard = (dir.path() / "hard").string();
    const std::string fresh = (dir.path() / "out.json").string();
    const std::string freshAgain = (dir.path() / "." / "out.json").string();
    struct Case {
        Args args;
        const char* says;  // empty: no clash
    };
    const Case cases[] = {
        {{"--replay", f, "--trace", f}, "the output would destroy the input"},
        {{"--replay", f, "--state", f}, "the output would destroy the input"},
        {{"--script", f, "--record", f}, "the output would destroy the input"},
        {{"--replay", f, "--state", other}, "the output would destroy the input"},
        {{"--script", f, "--trace", hard}, "the output would destroy the input"},
        {{"--screenshot", "1:" + f, "--script", f}, "the output would destroy the input"},
        {{"--trace", fresh, "--state", freshAgain}, "one output would destroy the other"},
        {{"--record", fresh, "--state", fresh}, "one output would destroy the other"},
        {{"--replay", f, "--trace", fresh}, ""},
        {{"--trace", "-", "--state", "-"}, ""},
        {{"--trace", "/dev/null", "--state", "/dev/null", "--record", "/dev/null"}, ""},
        {{"--script", "/dev/stdin", "--trace", "/dev/stdout"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const std::string error = app::parseCommandLine(c.args).error;
        if (*c.says == '\0') {
            EXPECT_EQ(error, "");
            continue;
        }
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.args[0]), std::string::npos) << error;
        EXPECT_NE(error.find(c.args[2]), std::string::npos) << error;
    }
}

TEST(FileClash, TheBinaryRefusesItWithOneLineAndTheInputStays) {
    test::TempDir dir;
    const fs::path script = dir.path() / "input.txt";
    const std::string text = "0.5 tap StartButton\n";
    std::ofstream(script) << text;
    const test::Outcome run =
        test::runBinary({"--headless", "--seconds", "1", "--data-dir", (dir.path() / "d").string(),
                         "--script", script.string(), "--trace", script.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("the output would destroy the input"), std::string::npos) << run.err;
    EXPECT_EQ(test::slurp(script), text);
}

}  // namespace
