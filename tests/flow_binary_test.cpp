// The race flow end to end on the built binary, headless: a run that keeps pushing against a
// side of the road ends by the boundary crash, and the skip control advances the level; both
// leave their progression events in the analytics file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "BinaryRun.h"

namespace {

std::vector<std::string> eventNames(const std::filesystem::path& folder) {
    std::istringstream in(test::slurp(folder / "analytics.jsonl"));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        names.push_back(nlohmann::json::parse(line)["name"]);
    return names;
}

test::Outcome play(const test::TempDir& data, const char* script, const char* seconds) {
    const auto file = data.path() / "input.txt";
    std::ofstream(file) << script;
    return test::runBinary({"--headless", "--seconds", seconds, "--data-dir", data.path().string(),
                            "--script", file.string(), "--state",
                            (data.path() / "s.json").string()});
}

TEST(FlowBinary, HoldingAgainstASideEndsTheRunAndReportsTheFailure) {
    test::TempDir data;
    const test::Outcome run = play(data,
                                   "1.0 down primary\n"
                                   "1.1 up primary\n"
                                   "2.0 down steer-left\n",
                                   "14");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(eventNames(data.path()),
              (std::vector<std::string>{"Start_Level_1", "Failed_Level_1"}));
    const nlohmann::json s = nlohmann::json::parse(test::slurp(data.path() / "s.json"));
    EXPECT_FALSE(s["flags"]["isRaceStarted"].get<bool>());
    EXPECT_TRUE(s["flags"]["pauseRoad"].get<bool>()) << "the crash screen is up";
}

// Seed 1: with no steering the car waits by the left lane and a forbidden car ends the run;
// back on the start screen and off again, the next forbidden car ends the next run too.
TEST(FlowBinary, AfterAReturnToTheStartScreenTheNextRunCrashesToo) {
    test::TempDir data;
    const test::Outcome run = play(data,
                                   "1.0 tap StartButton\n"
                                   "29.5 tap HomeButton\n"
                                   "31.0 tap StartButton\n",
                                   "50");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(eventNames(data.path()),
              (std::vector<std::string>{"Start_Level_1", "Failed_Level_1", "Failed_Level_1"}));
}

TEST(FlowBinary, TheSkipControlAdvancesTheLevel) {
    test::TempDir data;
    // A finger's tap at the skip control's centre, wherever the start screen lays it out.
    const test::Outcome run = play(data, "1.5 tap SkipLevelButton\n", "3");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(eventNames(data.path()),
              (std::vector<std::string>{"Start_Level_1", "Start_Level_2"}));
    const nlohmann::json s = nlohmann::json::parse(test::slurp(data.path() / "s.json"));
    EXPECT_EQ(s["preferences"]["levelNumber"], 1);
    EXPECT_EQ(s["level"], 1);
}

}  // namespace
