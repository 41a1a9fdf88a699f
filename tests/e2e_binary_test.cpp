// The built binary, run as a player or a script would run it.
#include <gtest/gtest.h>

#include "BinaryRun.h"

namespace {

using test::Args;
using test::Outcome;
using test::runBinary;

TEST(Binary, HelpListsEveryOptionAndVersionPrintsOneLine) {
    const Outcome help = runBinary({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.empty());
    for (const char* option :
         {"--headless", "--seconds", "--seed", "--data-dir", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const Outcome version = runBinary({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Adjacent literals join at compile time, so SKIDRA_VERSION has to be a string literal; the
    // exact match also rejects any extra output.
    EXPECT_EQ(version.out, "skidra " SKIDRA_VERSION "\n");
}

TEST(Binary, HeadlessRunOfASecondExitsCleanlyWithItsLogOnStandardErrorAndInTheDataFolder) {
    test::TempDir data;
    const Args args{"--headless", "--seconds",         "1", "--seed", "3",
                    "--data-dir", data.path().string()};
    const Outcome first = runBinary(args);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(first.out.empty())
        << "standard output is for what the user asks for: " << first.out;
    // Read before the second run, which moves this file to skidra.log.old. Both copies must match
    // byte for byte, so a line sent to only one of them fails.
    EXPECT_EQ(test::slurp(data.path() / "skidra.log"), first.err);
    const Outcome second = runBinary(args);
    EXPECT_EQ(test::slurp(data.path() / "skidra.log.old"), first.err)
        << "the last run's log is kept";
    EXPECT_EQ(test::slurp(data.path() / "skidra.log"), second.err);
}

TEST(Binary, BadCommandLineGetsOneLineOnStandardErrorAndExitCodeTwo) {
    const Args cases[] = {
        {"--seconds", "abc"},         {"--seconds", "-1"}, {"--seed", "x"},
        {"--headless", "--data-dir"}, {"--bogus"},
    };
    for (const Args& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome run = runBinary(args);
        EXPECT_EQ(run.exitCode, 2);
        ASSERT_FALSE(run.err.empty());
        // The first newline has to be the last byte, which means exactly one finished line. With
        // no newline, find gives npos, and that equals size() - 1 only for an empty string, which
        // the ASSERT above has ruled out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(Binary, ExportsAGameSoundAsAWavFileAndRefusesAnUnknownName) {
    test::TempDir dir;
    const std::string file = (dir.path() / "hit.wav").string();
    const Outcome run = runBinary({"--export-sound", "Fx_Hit", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string wav = test::slurp(file);
    // A plain PCM WAV header takes 44 bytes, so a larger file also has room for samples. Stopping
    // here on a short file keeps substr(8, 4) from throwing out_of_range.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 4), "WAVE");

    const Outcome unknown = runBinary({"--export-sound", "Fx_Nothing", file});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("Fx_Nothing"), std::string::npos);
}

}  // namespace
