// The built binary run as on a phone (--mobile), headless: the skip control plays the simulated
// service's rewarded video, with the game standing still behind it. Watched to the end it pays
// the unlock bonus and advances the level; closed early through the panel's close control it
// changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "BinaryRun.h"

namespace {

using nlohmann::json;

// A run that starts on the third level, the first that pays an unlock bonus. With seed 1 the
// first load succeeds, so the video is ready when the script presses skip at 3.5 s.
struct PhoneRun {
    test::TempDir data;
    test::Outcome run;
    json state;
    std::vector<std::string> events;

    PhoneRun(const char* script, double seconds, bool mobile = true) {
        const auto file = data.path() / "input.txt";
        std::ofstream(file) << script;
        std::ofstream(data.path() / "preferences.json") << R"({"levelNumber": 2})";
        test::Args args{"--headless",
                        "--seed",
                        "1",
                        "--seconds",
                        std::to_string(seconds),
                        "--data-dir",
                        data.path().string(),
                        "--script",
                        file.string(),
                        "--state",
                        (data.path() / "s.json").string(),
                        "--trace",
                        (data.path() / "t.jsonl").string()};
        if (mobile) args.push_back("--mobile");
        run = test::runBinary(args);
        state = json::parse(test::slurp(data.path() / "s.json"), nullptr, false);
        std::istringstream in(test::slurp(data.path() / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);) events.push_back(json::parse(line)["name"]);
    }
    // Every "skipLevelClicked" the run logged, from the trace: standard error folds a line
    // repeated within a second into one with a count.
    int skipLines() const {
        int n = 0;
        std::istringstream in(test::slurp(data.path() / "t.jsonl"));
        for (std::string line; std::getline(in, line);) {
            const json l = json::parse(line);
            n += l["kind"] == "log" && l["line"] == "skipLevelClicked";
        }
        return n;
    }
};

constexpr const char* kSkip = "3.5 tap SkipLevelButton\n";

TEST(MobileEndToEnd, TheGameStandsStillWhileTheVideoPlays) {
    const PhoneRun watching(kSkip, 10.0);
    ASSERT_EQ(watching.run.exitCode, 0) << watching.run.err;
    EXPECT_EQ(watching.skipLines(), 1) << "the phone's path: the bridge, no reward at once";
    const PhoneRun desktop(kSkip, 5.0, false);
    EXPECT_EQ(desktop.skipLines(), 2) << "off the phone the skip is logged twice";
    EXPECT_EQ(watching.state["timeScale"], 0.0);
    EXPECT_LT(watching.state["gameTime"].get<double>(), 3.5) << "no game time since the press";
    EXPECT_EQ(watching.state["level"], 2);
    EXPECT_EQ(watching.events, (std::vector<std::string>{"Start_Level_3"}));
}

TEST(MobileEndToEnd, AVideoWatchedToTheEndPaysTheBonusAndAdvancesTheLevel) {
    const PhoneRun watched(kSkip, 22.0);
    ASSERT_EQ(watched.run.exitCode, 0) << watched.run.err;
    EXPECT_EQ(watched.skipLines(), 1);
    EXPECT_EQ(watched.events, (std::vector<std::string>{"Start_Level_3", "Start_Level_4"}));
    EXPECT_EQ(watched.state["level"], 3);
    EXPECT_EQ(watched.state["preferences"]["levelNumber"], 3);
    EXPECT_GT(watched.state["preferences"]["totalScore"].get<int>(), 0) << "the unlock bonus";
    EXPECT_GT(watched.state["timeScale"].get<double>(), 0.0) << "the game goes on";
}

TEST(MobileEndToEnd, AVideoClosedEarlyChangesNothing) {
    const PhoneRun closed("3.5 tap SkipLevelButton\n8.0 tap CloseVideoButton\n", 22.0);
    ASSERT_EQ(closed.run.exitCode, 0) << closed.run.err;
    EXPECT_EQ(closed.run.err.find("no control of that name"), std::string::npos) << closed.run.err;
    EXPECT_EQ(closed.skipLines(), 1);
    EXPECT_EQ(closed.events, (std::vector<std::string>{"Start_Level_3"}));
    EXPECT_EQ(closed.state["level"], 2);
    EXPECT_EQ(closed.state["preferences"]["levelNumber"], 2);
    EXPECT_EQ(closed.state["preferences"]["totalScore"], 0);
    EXPECT_GT(closed.state["timeScale"].get<double>(), 0.0) << "the game goes on";
    // The start screen is back and takes the player's touches again.
    EXPECT_TRUE(closed.state["player"]["startHelp"].get<bool>());
}

}  // namespace
