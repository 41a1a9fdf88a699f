// The window side is a module loaded from the binary's own folder, only for a window run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "BinaryRun.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kModule = SKIDRA_WINDOW_MODULE;

// A copy of the binary in a folder of its own, without the module beside it.
struct LoneBinary {
    test::TempDir dir;
    fs::path binary = dir.path() / "skidra";
    LoneBinary() { fs::copy_file(SKIDRA_BINARY, binary); }
    test::Outcome run(const test::Args& args, const test::Args& environment = test::kOffscreen) {
        test::Args all = args;
        all.insert(all.end(), {"--data-dir", (dir.path() / "data").string()});
        return test::runBinary(all, environment, binary.string());
    }
};

void expectOneLineNamingHeadless(const test::Outcome& run) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("window module"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace

TEST(WindowModule, AMissingModuleIsOneClearErrorAndNeverLookedForElsewhere) {
    LoneBinary lone;
    // The folder the real module is in, offered through the environment, is not searched.
    test::Args environment = test::kOffscreen;
    environment.push_back("LD_LIBRARY_PATH=" + kModule.parent_path().string());
    expectOneLineNamingHeadless(lone.run({"--seconds", "1"}, environment));
    // A headless run needs no module.
    EXPECT_EQ(lone.run({"--headless", "--seconds", "1"}).exitCode, 0);
}

TEST(WindowModule, ABrokenModuleIsOneClearError) {
    LoneBinary lone;
    std::ofstream(lone.dir.path() / kModule.filename()) << "not a module";
    expectOneLineNamingHeadless(lone.run({"--seconds", "1"}));
}

TEST(WindowModule, ALinkToTheBinaryFindsTheModuleBesideTheBinaryItself) {
    test::TempDir dir;
    const fs::path link = dir.path() / "skidra";
    fs::create_symlink(SKIDRA_BINARY, link);
    const fs::path shot = dir.path() / "shot.png";
    const test::Outcome run =
        test::runBinary({"--seconds", "1", "--screenshot", "0.5:" + shot.string(), "--data-dir",
                         (dir.path() / "data").string()},
                        test::kOffscreen, link.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(test::Picture::load(shot).empty());
}
