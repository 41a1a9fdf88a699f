// The built-in player: where it chooses to drive, and that it gets through the first levels of
// the real game on its own, by taps and drags only.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "BinaryRun.h"
#include "TempDir.h"
#include "app/Autopilot.h"
#include "app/LanePlanner.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "content/SceneList.h"
#include "engine/Log.h"
#include "flow/UiManager.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/Strings.h"

namespace {

using Car = app::LanePlanner::Car;

constexpr std::array<float, 4> kLanes{3.6f, 1.27f, -1.27f, -3.6f};

Car forbidden(float x, float ahead) {
    return {.x = x, .ahead = ahead, .halfWidth = 1.05f, .halfLength = 2.25f, .closing = 10.0f};
}
Car hittable(float x, float ahead) {
    Car c = forbidden(x, ahead);
    c.hittable = true;
    return c;
}

TEST(LanePlanner, RamsWhatItMayAndKeepsClearOfWhatItMustNot) {
    struct Case {
        const char* what;
        float x;
        std::vector<Car> cars;
        float lane;
    };
    const Case cases[] = {
        {"a car to ram in the next lane", -1.27f, {hittable(1.27f, 30.0f)}, 1.27f},
        {"the nearer of two cars to ram",
         1.27f,
         {hittable(3.6f, 60.0f), hittable(-1.27f, 25.0f)},
         -1.27f},
        {"a forbidden car ahead in its lane, the next lane clear",
         -3.6f,
         {forbidden(-3.6f, 15.0f), forbidden(1.27f, 40.0f), forbidden(3.6f, 40.0f)},
         -1.27f},
        // The only lane with a ram lies across one that a forbidden car is passing.
        {"no sweep through a car alongside",
         -3.6f,
         {forbidden(-1.27f, 0.0f), hittable(1.27f, 12.0f)},
         -3.6f},
        // Its own lane is doomed and the next one is about to be: it leaves across it now.
        {"out before a forbidden car closes the way",
         -1.27f,
         {forbidden(-1.27f, 18.0f), forbidden(-3.6f, 5.0f), forbidden(1.27f, 60.0f),
          forbidden(3.6f, 20.0f)},
         1.27f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::LanePlanner planner;
        app::LanePlanner::Road road{.x = c.x, .lanes = kLanes, .cars = c.cars};
        EXPECT_FLOAT_EQ(planner.pick(road), c.lane);
    }
}

// Plays the real game from its boot with nothing but the autopilot's taps and drags until the
// third level is completed, and tells how each level went.
struct Outcome {
    std::vector<double> levelSeconds;  // game time from a level's first start to its completion
    int attempts = 0;
    int crashes = 0;
    int sideCrashes = 0;  // from pushing against a side of the road
};

Outcome playFirstLevels(std::uint64_t seed, int levels, double maxSeconds) {
    test::TempDir data;
    engine::Engine e({.seed = seed, .dataDir = data.path(), .physicsStep = kPhysicsStepSeconds});
    content::registerScenes(e.scenes());
    backend::Frontend headless;
    backend::GameLoop loop(e, headless, {});
    app::Autopilot pilot;
    loop.addSource(pilot);
    e.scenes().load(0);
    e.applySceneRequests();
    Outcome out;
    bool racing = false, crashed = false;
    double levelStart = 0.0;
    while (static_cast<int>(out.levelSeconds.size()) < levels && e.time().time < maxSeconds) {
        loop.turn();
        const PlayerController* player = PlayerController::instance.get();
        const UiManager* flow = UiManager::instance.get();
        const bool nowRacing = player && !player->startHelp;
        if (nowRacing && !racing) ++out.attempts;
        racing = nowRacing;
        const bool nowCrashed = flow && flow->isPlayerCarCrashed;
        if (nowCrashed && !crashed) {
            ++out.crashes;
            if (player && player->crashTimerAfterHittingBoundaries <= 0.0f) ++out.sideCrashes;
        }
        crashed = nowCrashed;
        const int completed = e.prefs().getInt(Strings::LEVELNUMBER_KEY, 0);
        if (completed > static_cast<int>(out.levelSeconds.size())) {
            out.levelSeconds.push_back(e.time().time - levelStart);
            levelStart = e.time().time;
        }
    }
    return out;
}

class AutopilotPlay : public testing::TestWithParam<std::uint64_t> {};

TEST_P(AutopilotPlay, CompletesTheFirstThreeLevelsWithinFiveMinutesOfGameTimeEach) {
    constexpr int kLevels = 3;
    constexpr double kLevelBudget = 300.0;
    const engine::LogSink previous = engine::setLogSink([](std::string_view) {});
    const Outcome out = playFirstLevels(GetParam(), kLevels, kLevels * kLevelBudget);
    engine::setLogSink(previous);
    ASSERT_EQ(out.levelSeconds.size(), static_cast<std::size_t>(kLevels));
    for (std::size_t level = 0; level < out.levelSeconds.size(); ++level)
        EXPECT_LE(out.levelSeconds[level], kLevelBudget) << "level " << level + 1;
    EXPECT_EQ(out.sideCrashes, 0) << "it keeps off the road's sides";
    RecordProperty("attempts", out.attempts);
    RecordProperty("crashes", out.crashes);
    std::printf("seed %llu: %d crashes in %d attempts\n",
                static_cast<unsigned long long>(GetParam()), out.crashes, out.attempts);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotPlay, testing::Values(1, 2, 3, 4, 5));

TEST(AutopilotRun, TheSameSeedGivesTheSameStateTwiceOnTheBinary) {
    std::size_t hashes[2];
    std::string state;
    for (std::size_t& hash : hashes) {
        test::TempDir data;
        const auto file = data.path() / "state.json";
        const test::Outcome run =
            test::runBinary({"--headless", "--autopilot", "--seconds", "40", "--seed", "9",
                             "--data-dir", data.path().string(), "--state", file.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        state = test::slurp(file);
        hash = std::hash<std::string>{}(state);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    // The run it repeats is a race the autopilot started and scored in.
    const nlohmann::json s = nlohmann::json::parse(state);
    EXPECT_FALSE(s["player"]["startHelp"].get<bool>());
    EXPECT_GT(s["race"]["totalHitCounts"].get<int>(), 0);
}

}  // namespace
