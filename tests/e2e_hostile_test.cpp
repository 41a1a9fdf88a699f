// The binary against hostile files and command lines: every case ends with a clear line and an
// honest exit code, and the stored values before and after are the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "BinaryRun.h"
#include "SmallDisk.h"
#include "engine/FileLimits.h"

namespace {

namespace fs = std::filesystem;
using test::Args;
using test::runBinary;

// A data folder holding a game in progress.
constexpr const char* kProgress = R"({"levelNumber": 3, "playerCarNumber": 1, "totalScore": 900})";

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(HostileRun, AScriptOrValueThatCannotBeUsedStopsTheRunWithOneLineAndExitTwo) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const fs::path prefs = data / "preferences.json";
    writeFile(prefs, kProgress);
    const fs::path folder = dir.path() / "a-folder";
    fs::create_directories(folder);
    const fs::path huge = dir.path() / "huge.txt";
    writeFile(huge, "0.5 down primary\n");
    fs::resize_file(huge, engine::limits::kScriptBytes + 1);
    const fs::path zeroLink = dir.path() / "zero.txt";
    fs::create_symlink("/dev/zero", zeroLink);

    struct Case {
        Args args;
        std::string says;
    };
    const Case cases[] = {
        {{"--script", folder.string()}, folder.string() + "' cannot be read"},
        {{"--script", huge.string()}, "cap"},
        {{"--script", "/dev/zero"}, "cap"},
        {{"--script", zeroLink.string()}, "cap"},
        {{"--script", (dir.path() / "none").string()}, "is not there"},
        {{"--script", "--headless"}, "--script needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--state", "--seconds", "1"}, "--state needs a value"},
        {{"--seconds", "2"}, "--seconds is given twice"},
        {{"--seed", "0x10"}, "--seed wants a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        Args args{"--headless", "--seconds", "1", "--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::Outcome run = runBinary(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(fs::exists("--headless")) << "a flag was taken for a folder";
        EXPECT_EQ(test::slurp(prefs), kProgress);
    }
}

TEST(HostileRun, StoredValuesKeepWhatIsGoodAndEveryChangeOnLoadGetsALine) {
    struct Case {
        const char* stored;
        nlohmann::json level;  // what the run keeps
        const char* says;
    };
    const Case cases[] = {
        {R"({"levelNumber": -3, "playerCarNumber": 1})", 0, "levelNumber -3"},
        {R"({"levelNumber": 2147483647, "playerCarNumber": 1})", 2147483646,
         "levelNumber 2147483647"},
        {R"({"levelNumber": 2147483648, "playerCarNumber": 1})", 0,
         "'levelNumber' is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        test::TempDir data;
        writeFile(data.path() / "preferences.json", c.stored);
        const fs::path state = data.path() / "state.json";
        const test::Outcome run = runBinary({"--headless", "--seconds", "0.2", "--data-dir",
                                             data.path().string(), "--state", state.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        const nlohmann::json s = nlohmann::json::parse(test::slurp(state));
        EXPECT_EQ(s["preferences"]["levelNumber"], c.level);
        EXPECT_EQ(s["preferences"]["playerCarNumber"], 1) << "a good key was lost beside a bad one";
    }
}

TEST(HostileRun, AStateFileThatCannotBeWrittenFailsTheRunAndLeavesNothingBehind) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "state";
    fs::create_directories(folder / "inside");
    const test::Outcome run =
        runBinary({"--headless", "--seconds", "0.1", "--data-dir", (dir.path() / "data").string(),
                   "--state", folder.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the state"), std::string::npos) << run.err;
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left.size(), 2u) << testing::PrintToString(left);
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
}

TEST(HostileRun, OffscreenShotsEndTheRunAtTheLastOneAndAShotOnAFullDiskFailsIt) {
    test::SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; the writer's own tests cover a full disk";
    test::TempDir dir;
    const fs::path good = dir.path() / "good.png";
    const fs::path full = disk.path() / "full.png";
    disk.fill();
    // No --seconds: nobody can close the offscreen window, so the last shot ends the run.
    const test::Outcome run =
        runBinary({"--data-dir", (dir.path() / "data").string(), "--screenshot",
                   "0.2:" + good.string(), "--screenshot", "0.4:" + full.string()},
                  test::kOffscreen);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("screenshot failed"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("full.png"), std::string::npos) << run.err;
    EXPECT_FALSE(test::Picture::load(good).empty());
    std::vector<fs::path> onDisk;
    for (const auto& entry : fs::directory_iterator(disk.path()))
        onDisk.push_back(entry.path().filename());
    EXPECT_EQ(onDisk, std::vector<fs::path>{"filler"})
        << "a partial picture or a temporary file was left";
}

}  // namespace
