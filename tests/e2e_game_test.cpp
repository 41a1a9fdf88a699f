// The game end to end through the built binary: the boot sequence into the first road, a
// scripted race start, the same run twice, and a real picture of the start screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "BinaryRun.h"
#include "app/InputScript.h"

namespace {

using test::Args;
using test::runBinary;

// With exceptions turned off, bad JSON comes back as a discarded value instead of throwing, so a
// caller can check is_discarded() and fail with a plain assertion.
nlohmann::json readState(const std::filesystem::path& file) {
    return nlohmann::json::parse(test::slurp(file), nullptr, false);
}

// Starts the race a second in, once the loading curtain is gone, then holds right for a second.
constexpr const char* kRaceScript =
    "# start, then steer right\n"
    "1.0 down primary\n"
    "1.1 up primary\n"
    "1.5 down steer-right\n"
    "2.5 up steer-right\n";

// The temporary stream closes at the end of its statement, so the text is written out before the
// path is handed to the binary. The name is fixed: a second call with the same folder replaces the
// first script.
std::filesystem::path writeScript(const test::TempDir& dir, const char* text) {
    const auto path = dir.path() / "input.txt";
    std::ofstream(path) << text;
    return path;
}

TEST(GameRun, TenHeadlessSecondsBootIntoTheFirstRoadWithTheCarSweeping) {
    test::TempDir dir;
    const auto state = dir.path() / "s.json";
    const test::Outcome run = runBinary({"--headless", "--seconds", "10", "--data-dir",
                                         dir.path().string(), "--state", state.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json s = readState(state);
    ASSERT_FALSE(s.is_discarded());
    EXPECT_EQ(s["scenes"], nlohmann::json::array({"Skidra_GamePlay", "Road_1"}));
    // Ten seconds at 60 frames a second, counted exactly.
    EXPECT_EQ(s["frames"], 600);
    EXPECT_EQ(s["level"], 0);
    EXPECT_EQ(s["preferences"]["levelNumber"], 0);
    // The state's number is parsed as a double; narrowing it to float first lets it match 0.8f,
    // which is not exactly 0.8.
    EXPECT_FLOAT_EQ(s["timeScale"].get<float>(), 0.8f);
    const nlohmann::json& car = s["player"];
    EXPECT_TRUE(car["bodyPresent"].get<bool>());
    EXPECT_TRUE(car["startHelp"].get<bool>());
    EXPECT_NE(car["x"].get<float>(), -4.0f) << "the car has left its spawn point";
    EXPECT_LE(std::abs(car["x"].get<float>()), 4.25f);
    // Without a script nothing starts the race: the opponents are held while the road is not
    // paused.
    EXPECT_TRUE(s["flags"]["pauseOpponentCar"].get<bool>());
    EXPECT_FALSE(s["flags"]["pauseRoad"].get<bool>());
}

TEST(GameRun, AScriptStartsTheRaceAndSteersAndTheSameRunGivesTheSameState) {
    test::TempDir dir;
    const auto script = writeScript(dir, kRaceScript);
    std::string states[2];
    for (int i = 0; i < 2; ++i) {
        // A fresh data folder for each pass, so the second cannot pick up anything the first one
        // stored. Only the script is shared.
        test::TempDir data;
        const auto state = data.path() / "s.json";
        const test::Outcome run = runBinary({"--headless", "--seconds", "3", "--seed", "42",
                                             "--data-dir", data.path().string(), "--script",
                                             script.string(), "--state", state.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        states[i] = test::slurp(state);
    }
    // Raw text is compared, so the state must not hold anything that differs between the two
    // passes, such as the data folder's path or a wall-clock time.
    EXPECT_EQ(states[0], states[1]) << "same seed, same input, same run";
    const nlohmann::json s = nlohmann::json::parse(states[0]);
    EXPECT_TRUE(s["flags"]["isRaceStarted"].get<bool>());
    EXPECT_FALSE(s["player"]["startHelp"].get<bool>());
    EXPECT_FLOAT_EQ(s["player"]["xLimit"].get<float>(), 4.0f);
    EXPECT_FALSE(s["flags"]["pauseOpponentCar"].get<bool>());
}

TEST(GameRun, ABadScriptIsRefusedWithOneLine) {
    test::TempDir dir;
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case c :
         {Case{"0.5 jump\n", "line 1"}, Case{"0.1 down primary\nsoon up primary\n", "line 2"},
          Case{"0.5 pointer-down 0 12\n", "line 1"}, Case{"-1 down back\n", "line 1"},
          Case{"# a comment\n0.5 tap\n", "line 2"}, Case{"1 steer 100\n", "line 1"},
          Case{"1 steer 100 -1\n", "line 1"}, Case{"0 quit\n1 quit now\n", "line 2"}}) {
        SCOPED_TRACE(c.text);
        const auto script = writeScript(dir, c.text);
        const test::Outcome run = runBinary({"--headless", "--seconds", "1", "--data-dir",
                                             dir.path().string(), "--script", script.string()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
    const test::Outcome missing =
        runBinary({"--headless", "--script", (dir.path() / "none").string()});
    EXPECT_EQ(missing.exitCode, 2);
}

// Unparsable lines stay in the list as discarded values, so the caller's loop can fail on them.
std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(test::slurp(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

TEST(GameRun, ScriptVerbsTapSteerAndQuitPlayAsAFingerWouldAndTheTraceTellsTheRun) {
    test::TempDir dir;
    const auto script =
        writeScript(dir,
                    "0 tap StartButton     # waits for the curtain to go\n"
                    "1.2 tap NoSuchControl # waits in vain; the lines after it wait with it\n"
                    "2.0 steer 300 0.5\n"
                    "6.0 quit\n");
    const auto state = dir.path() / "s.json";
    const auto trace = dir.path() / "t.jsonl";
    const test::Outcome run = runBinary(
        {"--headless", "--seconds", "20", "--data-dir", (dir.path() / "data").string(), "--script",
         script.string(), "--state", state.string(), "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json s = readState(state);
    EXPECT_TRUE(s["flags"]["isRaceStarted"].get<bool>()) << "the tap started the race";
    EXPECT_NEAR(s["frames"].get<int>(), 361, 1) << "quit at 6 s, not at 20";
    // The start finds the car by the left side, where its sweep begins; the drag to the right
    // takes it past the middle.
    EXPECT_GT(s["player"]["x"].get<float>(), 0.25f);
    EXPECT_EQ(s["panels"], nlohmann::json::array({"gameplayUI", "userHelpUI"}));
    EXPECT_EQ(s["race"]["totalHitCounts"], 0);
    const std::string refused =
        "script line 2: tap 'NoSuchControl': no control of that name is on screen";
    EXPECT_NE(run.err.find(refused), std::string::npos) << run.err;

    const std::vector<nlohmann::json> lines = readTrace(trace);
    auto find = [&](const nlohmann::json& fields) {
        return std::find_if(lines.begin(), lines.end(), [&](const nlohmann::json& l) {
            return std::all_of(fields.items().begin(), fields.items().end(), [&](const auto& f) {
                return l.value(f.key(), nlohmann::json()) == f.value();
            });
        });
    };
    for (const nlohmann::json& l : lines) {
        ASSERT_FALSE(l.is_discarded());
        EXPECT_TRUE(l.contains("frame") && l.contains("gameTime") && l.contains("realTime")) << l;
    }
    const auto gameplay = find({{"kind", "scene"}, {"scene", "Skidra_GamePlay"}});
    const auto road = find({{"kind", "scene"}, {"scene", "Road_1"}});
    const auto started = find({{"kind", "panel"}, {"name", "startUI"}, {"shown", false}});
    const auto log = find({{"kind", "log"}, {"line", refused}});
    ASSERT_NE(gameplay, lines.end());
    ASSERT_NE(road, lines.end());
    ASSERT_NE(started, lines.end());
    ASSERT_NE(log, lines.end());
    EXPECT_NE(find({{"kind", "preference"}, {"key", "levelNumber"}}), lines.end());
    EXPECT_LT(gameplay, road);
    EXPECT_LT(road, started);
    EXPECT_LT(started, log);
    // The start as soon as the start control takes a press, the refusal after the whole wait.
    EXPECT_GT((*started)["realTime"].get<double>(), 0.1);
    EXPECT_LT((*started)["realTime"].get<double>(), 1.2);
    EXPECT_NEAR((*log)["realTime"].get<double>(), 1.2 + app::InputScript::kTapWaitSeconds, 0.05);
    EXPECT_EQ(run.err.find("tap StartButton"), std::string::npos) << run.err;
}

// Share of the pixels in a band of rows (from the top, as fractions of the height) that pass,
// within a band of columns (fractions of the width).
template <class Test>
float share(const test::Picture& p, float top, float bottom, Test pass, float left = 0.0f,
            float right = 1.0f) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(top * p.height); y < static_cast<int>(bottom * p.height); ++y)
        for (int x = static_cast<int>(left * p.width); x < static_cast<int>(right * p.width);
             ++x, ++all)
            hits += pass(p.pixel(x, y));
    return all ? static_cast<float>(hits) / all : 0.0f;
}

TEST(GameRun, TheStartScreenShowsTheSkyTheRoadAndTheCar) {
    test::TempDir dir;
    const auto shot = dir.path() / "start.png";
    const test::Outcome run = runBinary({"--seconds", "4", "--data-dir", dir.path().string(),
                                         "--screenshot", "1.5:" + shot.string()},
                                        test::kOffscreen);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const test::Picture p = test::Picture::load(shot);
    ASSERT_FALSE(p.empty());
    auto sky = [](const engine::Vec3& c) { return c.b > c.r + 0.1f && c.b > 0.5f; };
    auto asphalt = [](const engine::Vec3& c) {
        return std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.08f && c.g > 0.12f &&
               c.g < 0.5f;
    };
    // The hatchback's lime paint: green well above red and blue.
    auto paint = [](const engine::Vec3& c) {
        return c.g > 0.55f && c.g > c.b + 0.35f && c.r > 0.3f;
    };
    // Beside the title, which takes the middle of the top.
    EXPECT_GT(share(p, 0.0f, 0.12f, sky, 0.0f, 0.15f), 0.8f) << "sky across the top";
    EXPECT_GT(share(p, 0.0f, 0.12f, sky, 0.85f, 1.0f), 0.8f) << "sky across the top";
    EXPECT_GT(share(p, 0.85f, 1.0f, asphalt), 0.5f) << "road across the bottom";
    EXPECT_GT(share(p, 0.55f, 0.8f, paint), 0.01f) << "the car on the road";
}

}  // namespace
