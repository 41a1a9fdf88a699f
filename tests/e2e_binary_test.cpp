// The built binary, run as a player or a script would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include "TempDir.h"

extern char** environ;

namespace {

using Args = std::vector<std::string>;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Outcome runBinary(const Args& args) {
    test::TempDir capture;
    const std::string outPath = (capture.path() / "out").string();
    const std::string errPath = (capture.path() / "err").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> argv{const_cast<char*>(SKIDRA_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Outcome run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SKIDRA_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << SKIDRA_BINARY;
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    return run;
}

TEST(Binary, HelpListsEveryOptionAndVersionPrintsOneLine) {
    const Outcome help = runBinary({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.empty());
    for (const char* option :
         {"--headless", "--seconds", "--seed", "--data-dir", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const Outcome version = runBinary({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "skidra " SKIDRA_VERSION "\n");
}

TEST(Binary, HeadlessRunOfASecondExitsCleanly) {
    test::TempDir data;
    const Outcome run = runBinary(
        {"--headless", "--seconds", "1", "--seed", "3", "--data-dir", data.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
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
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
