// A whole run on the built binary, headless, as its trace and its state tell it: a crash into a
// forbidden car and the crash screen's timing, a retry and a skip, and the total score kept
// across processes however the process ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "BinaryRun.h"

namespace {

using Json = nlohmann::json;

// The car stays where its sweep left it, by the outer lane on the left: that lane's traffic
// comes to it, hittable cars first on this seed, and sooner or later a forbidden one.
constexpr const char* kSeed = "1";
constexpr const char* kStartAndHold = "1.0 tap StartButton\n";
// A game frame at the race's time scale, in game seconds.
constexpr double kGameFrame = 0.8 / 60.0;

struct RunRecord {
    test::Outcome outcome;
    std::vector<Json> trace;
    Json state;
};

std::vector<Json> readTrace(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::istringstream in(test::slurp(file));
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

test::Args runArgs(const test::TempDir& dir, const char* script, const char* seconds) {
    const auto file = dir.path() / "input.txt";
    std::ofstream(file) << script;
    return {"--headless",
            "--seconds",
            seconds,
            "--seed",
            kSeed,
            "--data-dir",
            (dir.path() / "data").string(),
            "--script",
            file.string(),
            "--trace",
            (dir.path() / "t.jsonl").string(),
            "--state",
            (dir.path() / "s.json").string()};
}

RunRecord read(const test::TempDir& dir, test::Outcome outcome) {
    return {std::move(outcome), readTrace(dir.path() / "t.jsonl"),
            Json::parse(test::slurp(dir.path() / "s.json"))};
}

RunRecord play(const test::TempDir& dir, const char* script, const char* seconds) {
    return read(dir, test::runBinary(runArgs(dir, script, seconds)));
}

std::vector<Json> ofKind(const std::vector<Json>& trace, const char* kind) {
    std::vector<Json> found;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(found),
                 [&](const Json& l) { return l["kind"] == kind; });
    return found;
}

std::vector<std::string> eventNames(const std::vector<Json>& trace) {
    std::vector<std::string> names;
    for (const Json& l : ofKind(trace, "analytics")) names.push_back(l["name"]);
    return names;
}

TEST(RaceEndToEnd, ACrashIntoAForbiddenCarFailsTheLevelAfterTheCrashScreenSequence) {
    test::TempDir dir;
    const RunRecord run = play(dir, kStartAndHold, "45");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.err;
    ASSERT_EQ(eventNames(run.trace), (std::vector<std::string>{"Start_Level_1", "Failed_Level_1"}));
    const std::vector<Json> events = ofKind(run.trace, "analytics");
    const std::vector<Json> crashes = ofKind(run.trace, "crash");
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_TRUE(ofKind(run.trace, "finish").empty());
    const double started = events[0]["gameTime"], crashed = crashes[0]["gameTime"],
                 failed = events[1]["gameTime"];
    EXPECT_LT(started, crashed);
    EXPECT_NEAR(failed - crashed, 2.3, 1.5 * kGameFrame) << "in game time";
    EXPECT_EQ(events[1]["status"], "fail");

    // The traffic stops at the crash: a forbidden car is where the player's car is.
    const Json& car = run.state["player"];
    const Json& opponents = run.state["opponents"];
    EXPECT_TRUE(std::any_of(opponents.begin(), opponents.end(), [&](const Json& o) {
        return !o["hittable"].get<bool>() &&
               std::abs(o["x"].get<float>() - car["x"].get<float>()) < 1.0f &&
               std::abs(o["z"].get<float>() - car["z"].get<float>()) < 6.0f;
    })) << opponents;
    for (const Json& o : opponents) EXPECT_EQ(o["hittable"], o["class"] <= car["class"]) << o;
    EXPECT_TRUE(run.state["race"]["isPlayerCarCrashed"].get<bool>());
    EXPECT_EQ(run.state["panels"], Json::array({"gameOverUI", "gameStatusUI"}));
}

TEST(RaceEndToEnd, ARetryKeepsTheLevelAndTheScoreAndTheSkipControlAdvancesTheLevel) {
    test::TempDir dir;
    const RunRecord run = play(dir,
                               "1.0 tap StartButton\n"
                               "50.0 tap RetryButton  # the crash screen is up by now\n"
                               "52.0 tap SkipLevelButton\n",
                               "54");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.err;
    EXPECT_EQ(run.outcome.err.find("script line"), std::string::npos) << run.outcome.err;
    EXPECT_EQ(eventNames(run.trace), (std::vector<std::string>{"Start_Level_1", "Failed_Level_1",
                                                               "Start_Level_1", "Start_Level_2"}));
    const std::vector<Json> hits = ofKind(run.trace, "hits");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(run.state["level"], 1);
    EXPECT_EQ(run.state["preferences"]["levelNumber"], 1);
    EXPECT_GT(run.state["race"]["totalScore"].get<int>(), 0) << "the crashed run's hits are kept";
    EXPECT_EQ(run.state["race"]["totalScore"], run.state["preferences"]["totalScore"]);
    EXPECT_EQ(run.state["panels"], Json::array({"startUI", "userHelpUI"}));
    std::vector<std::string> scenes;
    for (const Json& l : ofKind(run.trace, "scene")) scenes.push_back(l["scene"]);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "Skidra_GamePlay"), 3);
}

// The first run ends in the middle of a race that has scored: by a termination signal once the
// trace shows a hit, or at the end of its seconds. The next process starts from its score.
TEST(RaceEndToEnd, TheTotalScoreSurvivesAProcessThatEndsMidRun) {
    for (const bool bySignal : {true, false}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "end of --seconds");
        test::TempDir dir;
        test::Process first(runArgs(dir, kStartAndHold, bySignal ? "600" : "12"));
        if (bySignal) {
            const auto file = dir.path() / "t.jsonl";
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (test::slurp(file).find("\"kind\":\"hits\"") == std::string::npos &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            first.signal(SIGTERM);
        }
        const RunRecord ended = read(dir, first.wait());
        ASSERT_EQ(ended.outcome.exitCode, 0) << ended.outcome.err;
        const Json& race = ended.state["race"];
        ASSERT_GT(race["totalScore"].get<int>(), 0);
        EXPECT_FALSE(race["isPlayerCarCrashed"].get<bool>()) << "still racing";
        EXPECT_TRUE(ended.state["flags"]["isRaceStarted"].get<bool>());
        EXPECT_EQ(ended.state["preferences"]["totalScore"], race["totalScore"]);

        const RunRecord next = play(dir, "", "1");
        ASSERT_EQ(next.outcome.exitCode, 0) << next.outcome.err;
        EXPECT_EQ(next.state["race"]["totalScore"], race["totalScore"]);
    }
}

}  // namespace
