// The analytics file: one JSON object a line, on disk as soon as the event is sent.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Log.h"
#include "platform/AnalyticsFile.h"

namespace {

std::vector<nlohmann::json> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(AnalyticsFile, EveryEventIsOneLineOnDiskAtOnceAndLaterRunsAppend) {
    test::TempDir dir;
    const std::filesystem::path folder = dir.path() / "new folder";
    {
        platform::AnalyticsFile file(folder);
        file.progression(platform::ProgressionStatus::Start, "Start_Level_1");
        const auto written = lines(folder / platform::AnalyticsFile::kFileName);
        ASSERT_EQ(written.size(), 1u) << "flushed with the event, while the file is still open";
        EXPECT_EQ(written[0]["status"], "start");
        EXPECT_EQ(written[0]["name"], "Start_Level_1");
        EXPECT_GT(written[0]["time"].get<double>(), 1.6e9) << "seconds since 1970";
    }
    platform::AnalyticsFile again(folder);
    again.progression(platform::ProgressionStatus::Fail, "Failed_Level_1");
    again.progression(platform::ProgressionStatus::Complete, "Completed_Level_1");
    const auto written = lines(folder / platform::AnalyticsFile::kFileName);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[1]["status"], "fail");
    EXPECT_EQ(written[2]["status"], "complete");
}

TEST(AnalyticsFile, AFolderThatCannotBeWrittenCostsOneLogLineAndNothingElse) {
    test::TempDir dir;
    std::ofstream(dir.path() / "plain file") << "x";
    engine::LogCapture log;
    platform::AnalyticsFile file(dir.path() / "plain file");
    file.progression(platform::ProgressionStatus::Start, "Start_Level_1");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AnalyticsFile, TheFileTakesNoMoreOnceFullAndSaysSoOnce) {
    test::TempDir dir;
    engine::LogCapture log;
    {
        platform::AnalyticsFile file(dir.path(), 200);
        for (int i = 0; i < 5; ++i)
            file.progression(platform::ProgressionStatus::Start, "Start_Level_1");
    }
    // Longer than any line of the first run, so it cannot fit in the room that run left
    // whatever the length of the time stamps.
    platform::AnalyticsFile later(dir.path(), 200);
    std::string longName = "Start_Level_2_";
    longName.append(20, 'x');
    later.progression(platform::ProgressionStatus::Start, longName);
    // About 70 bytes a line, a few less when the time stamp is short.
    const auto file = dir.path() / platform::AnalyticsFile::kFileName;
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    EXPECT_GE(lines(file).size(), 2u);
    EXPECT_EQ(log.lines().size(), 2u) << "one line per run that found it full";
}

}  // namespace
