// The binary against hostile files and command lines: every case ends with a clear line and an
// honest exit code, and the stored values before and after are the same.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// Binary mode writes the bytes unchanged, and the stream closes before the function returns. The
// parent folder must already exist.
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
    // -3 is raised to 0, and 2147483647, the largest 32-bit int, is lowered by one. 2147483648
    // does not fit such an int, so it is reported as not a whole number and the level becomes 0.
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
        // Changed values are reported but do not fail the run.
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
    // A folder with something in it can be neither opened for writing nor replaced by renaming a
    // file over it, so the write fails whichever way it is done.
    fs::create_directories(folder / "inside");
    const test::Outcome run =
        runBinary({"--headless", "--seconds", "0.1", "--data-dir", (dir.path() / "data").string(),
                   "--state", folder.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the state"), std::string::npos) << run.err;
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename());
    // The two are state and data; a temporary file left beside the target would be a third.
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
    // Filled before the run, so the second shot finds no room while the first goes to an ordinary
    // folder.
    disk.fill();
    // No --seconds: nobody can close the offscreen window, so the last shot ends the run.
    const test::Outcome run =
        runBinary({"--data-dir", (dir.path() / "data").string(), "--screenshot",
                   "0.2:" + good.string(), "--screenshot", "0.4:" + full.string()},
                  test::kOffscreen);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("screenshot failed"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("full.png"), std::string::npos) << run.err;
    // The first shot must survive the failure of the second.
    EXPECT_FALSE(test::Picture::load(good).empty());
    std::vector<fs::path> onDisk;
    for (const auto& entry : fs::directory_iterator(disk.path()))
        onDisk.push_back(entry.path().filename());
    EXPECT_EQ(onDisk, std::vector<fs::path>{"filler"})
        << "a partial picture or a temporary file was left";
}

// Standard output, by "-" or by a link to it, takes what the run writes; so does a device, which
// stays one (a null device of the test's own, on a file system of its own: a fault here must
// not turn the machine's /dev/null into a file).
TEST(HostileRun, OutputsGoToStandardOutputAndDevicesWhichStayWhatTheyAre) {
    struct Case {
        Args args;
        const char* holds;  // what standard output holds
    };
    const Case toStandardOutput[] = {
        {{"--state", "-"}, "\n  \"frames\": 30,\n"},
        {{"--trace", "-"}, "\"kind\":\"scene\",\"realTime\":0.0,\"scene\":\"Skidra_Boot\"}\n"},
        {{"--record", "/dev/stdout"}, "skidra-replay 1\n"},
    };
    for (const Case& c : toStandardOutput) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        test::TempDir data;
        Args args{"--headless", "--seconds", "0.5", "--data-dir", data.path().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::Outcome run = runBinary(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.holds), std::string::npos) << run.out.substr(0, 400);
    }

    test::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs of the test's own, to make a device on";
    const fs::path device = disk.path() / "null";
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const fs::path link = disk.path() / "stdout";
    fs::create_symlink(device, link);
    test::TempDir data;
    const test::Outcome run =
        runBinary({"--headless", "--seconds", "0.5", "--data-dir", data.path().string(), "--state",
                   device.string(), "--trace", link.string(), "--record", link.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST(HostileRun, EveryOutputOnAFullDiskFailsTheRunWithOneLineAndLeavesNoPartOfItself) {
    struct Case {
        Args args;  // the output's file is last
        const char* says;
        bool stream;  // written as the run goes: an empty file of it stays
    };
    const Case cases[] = {
        {{"--trace"}, "cannot write the trace to ", true},
        {{"--state"}, "cannot write the state to ", false},
        {{"--record"}, "cannot write the recording to ", false},
        {{"--export-sound", "Fx_Purchase"}, "skidra: cannot write ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        test::SmallDisk disk;
        if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
        test::TempDir data;
        const fs::path out = disk.path() / "out";
        disk.fill();
        Args args{"--headless", "--seconds", "0.5", "--data-dir", data.path().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(out.string());
        const test::Outcome run = runBinary(args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const std::size_t at = run.err.find(c.says);
        EXPECT_NE(at, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(c.says, at + 1), std::string::npos) << "one line: " << run.err;
        EXPECT_NE(run.err.find(out.string()), std::string::npos) << run.err;
        std::vector<fs::path> onDisk;
        for (const auto& entry : fs::directory_iterator(disk.path()))
            if (entry.path() != out || !c.stream) onDisk.push_back(entry.path().filename());
        EXPECT_EQ(onDisk, std::vector<fs::path>{"filler"}) << "a part of the output was left";
    }
}

}  // namespace
