// The log file of a run: capped, the last run's kept beside it, never written through a planted
// link, a line repeated every frame written once a second with its count.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "SmallDisk.h"
#include "TempDir.h"
#include "engine/Log.h"
#include "engine/LogFile.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, so that contents can be compared exactly. A file that can't be opened
// reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines; the log file writes nowhere else here.
std::vector<std::string> linesOf(const fs::path& file) {
    // A newline at the end of the file adds no empty line, while a last line without one still
    // counts.
    std::vector<std::string> lines;
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LogFile, ALineRepeatedWithinASecondIsWrittenOnceAndThenWithItsCount) {
    test::TempDir dir;
    // The test's own clock, read through the lambda, so that seconds pass without waiting.
    double now = 0.0;
    {
        engine::LogFile log(
            dir.path(), 1024 * 1024, [&] { return now; }, -1);
        engine::log("start");
        // 1/64 is exact in binary, so frame 64 falls on 1.0 s precisely. The first line is written
        // at 0; the next 64 are reported at 1.0 s, 64 more at 2.0 s, and the last 31 when another
        // line comes: 1 + 64 + 64 + 31 = 160.
        for (int frame = 0; frame < 160; ++frame, now += 1.0 / 64.0)
            engine::log("EndDrag");  // 2.5 s
        engine::log("Onn");
        engine::log("Onn");
        // The clock jumps past a second between two equal lines. The third "Onn" ends that wait,
        // so both repeats are reported together as 2.
        now += 5.0;
        engine::log("Onn");  // a second apart is still one run of repeats
        engine::log("end");
    }
    const std::vector<std::string> expected{"start",
                                            "EndDrag",
                                            "EndDrag (repeated 64 more times)",
                                            "EndDrag (repeated 64 more times)",
                                            "EndDrag (repeated 31 more times)",
                                            "Onn",
                                            "Onn (repeated 2 more times)",
                                            "end"};
    // Read after the block has closed the log.
    EXPECT_EQ(linesOf(dir.path() / engine::LogFile::kFileName), expected);
}

// Reads what a log file sends to its terminal while `body` logs.
template <typename Body>
std::string echoedBy(const fs::path& folder, bool echoInfo, Body body) {
    int echo[2];
    EXPECT_EQ(pipe(echo), 0);
    {
        engine::LogFile log(folder, 1024 * 1024, {}, echo[1], echoInfo);
        body();
    }
    close(echo[1]);
    std::string echoed;
    char buffer[4096];
    for (ssize_t n; (n = read(echo[0], buffer, sizeof buffer)) > 0;)
        echoed.append(buffer, static_cast<std::size_t>(n));
    close(echo[0]);
    return echoed;
}

TEST(LogFile, TheFileTakesEveryLineAndTheTerminalTheWarningsUnlessAskedForAll) {
    struct Case {
        bool echoInfo;
        const char* echoed;
    };
    const Case cases[] = {
        {false, "cannot save\ncannot save (repeated 1 more time)\n"},
        {true, "Onn\ncannot save\ncannot save (repeated 1 more time)\nDont Hit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.echoInfo);
        test::TempDir dir;
        const std::string echoed = echoedBy(dir.path(), c.echoInfo, [] {
            engine::log("Onn");
            engine::warn("cannot save");
            engine::warn("cannot save");
            engine::log("Dont Hit");
        });
        EXPECT_EQ(echoed, c.echoed);
        const std::vector<std::string> all{"Onn", "cannot save",
                                           "cannot save (repeated 1 more time)", "Dont Hit"};
        EXPECT_EQ(linesOf(dir.path() / engine::LogFile::kFileName), all);
    }
    // With no folder the terminal still has only the warnings: nothing asked for a file.
    EXPECT_EQ(echoedBy({}, false,
                       [] {
                           engine::log("Onn");
                           engine::warn("cannot save");
                       }),
              "cannot save\n");
}

TEST(LogFile, TheLastRunIsKeptBesideItAndTheFileStopsAtItsCap) {
    test::TempDir dir;
    {
        engine::LogFile log(dir.path());
        engine::log("first run");
    }
    {
        // A cap of 100 bytes against some 390 bytes of lines. They all differ, so none is folded
        // into a repeat count.
        engine::LogFile log(dir.path(), 100, {}, -1);
        for (int i = 0; i < 50; ++i) engine::log("line " + std::to_string(i));
    }
    // Opening the second log moved the first run's file to this name, complete.
    EXPECT_EQ(readFile(dir.path() / engine::LogFile::kPreviousName), "first run\n");
    const std::vector<std::string> lines = linesOf(dir.path() / engine::LogFile::kFileName);
    ASSERT_FALSE(lines.empty());
    // The closing note may go past the cap, so its length and its newline are allowed on top.
    EXPECT_LE(readFile(dir.path() / engine::LogFile::kFileName).size(),
              100u + lines.back().size() + 1);
    // What is kept is the beginning of the run, not its end.
    EXPECT_EQ(lines.front(), "line 0");
    EXPECT_NE(lines.back().find("cap"), std::string::npos) << lines.back();
}

TEST(LogFile, APlantedLinkOrAFullDiskNeverTakesALineAndTheLogGoesOnToStandardError) {
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "a full disk" : "links planted at both names");
        test::SmallDisk disk;
        const fs::path victim = disk.path() / "victim";
        const fs::path file = disk.path() / engine::LogFile::kFileName;
        std::ofstream(victim) << "untouched";
        if (!fullDisk) {
            fs::create_symlink(victim, file);
            fs::create_symlink(victim, disk.path() / engine::LogFile::kPreviousName);
        }
        int echo[2];
        ASSERT_EQ(pipe(echo), 0);
        if (fullDisk) disk.fill();
        {
            engine::LogFile log(disk.path(), 1024 * 1024, {}, echo[1]);
            engine::log(std::string(8192, 'x'));
            engine::log("after");
        }
        close(echo[1]);
        std::string echoed;
        char buffer[4096];
        for (ssize_t n; (n = read(echo[0], buffer, sizeof buffer)) > 0;)
            echoed.append(buffer, static_cast<std::size_t>(n));
        close(echo[0]);
        EXPECT_EQ(readFile(victim), "untouched");
        if (fullDisk) {
            // With no file left, the terminal takes every line.
            EXPECT_NE(echoed.find("\nafter\n"), std::string::npos);
            EXPECT_NE(echoed.find("ends here"), std::string::npos) << echoed.substr(8192);
        } else {
            EXPECT_FALSE(fs::is_symlink(file));
            EXPECT_EQ(linesOf(file).back(), "after");
        }
    }
}

}  // namespace
