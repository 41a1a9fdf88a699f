// The built-in player: where it chooses to drive, and that it gets through the first levels of
// the real game on its own, by taps and drags only.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "TempDir.h"
#include "app/Autopilot.h"
#include "app/LanePlanner.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "content/SceneList.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "flow/UiManager.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/ScoreManager.h"
#include "race/StoredVehicle.h"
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
Car wide(Car c, float halfWidth) {
    c.halfWidth = halfWidth;
    return c;
}

TEST(LanePlanner, RamsWhatItMayAndKeepsClearOfWhatItMustNot) {
    struct Case {
        const char* what;
        float x;
        std::vector<Car> cars;
        float lane;
        float halfWidth = 1.0f;  // the player's car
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
        // A pickup passes a van in the next lane with a hand's breadth between them: the van
        // does not close its lane, where the next car to ram comes.
        {"a wide car keeps its lane beside a wide one",
         1.27f,
         {wide(forbidden(3.6f, 8.0f), 1.12f), hittable(1.27f, 30.0f)},
         1.27f,
         1.13f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::LanePlanner planner;
        app::LanePlanner::Road road{
            .x = c.x, .halfWidth = c.halfWidth, .lanes = kLanes, .cars = c.cars};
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

// The real game, booted headless with the autopilot as its only player.
struct PilotedGame {
    test::TempDir data;
    engine::Engine e;
    backend::Frontend headless;
    backend::GameLoop loop{e, headless, {}};
    app::Autopilot pilot;

    PilotedGame(std::uint64_t seed, int storedTotal)
        : e({.seed = seed, .dataDir = data.path(), .physicsStep = kPhysicsStepSeconds}) {
        e.prefs().setInt(ScoreManager::kTotalScoreKey, storedTotal);
        content::registerScenes(e.scenes());
        loop.addSource(pilot);
        e.scenes().load(0);
        e.applySceneRequests();
    }
};

Outcome playFirstLevels(std::uint64_t seed, int levels, double maxSeconds) {
    PilotedGame game(seed, 0);
    engine::Engine& e = game.e;
    backend::GameLoop& loop = game.loop;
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
    const engine::LogSink previous = engine::setLogSink([](std::string_view, engine::LogLevel) {});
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

// On the first start screen, with a stored total just below, at and above the second vehicle's
// price: the autopilot buys it only when the buy control offers it, then starts the race; told
// not to buy, it leaves the offer alone.
TEST(AutopilotPlay, BuysTheNextVehicleBeforeTheRaceOnlyWhenTheScoreAllowsIt) {
    constexpr int kPrice = UiManager::kSecondVehiclePrice;
    struct Case {
        int total;
        int vehicle;
        int totalLeft;
        bool buys = true;
    };
    const Case cases[] = {{kPrice - 1, 0, kPrice - 1},
                          {kPrice, 1, 0},
                          {kPrice + 40, 1, 40},
                          {kPrice + 40, 0, kPrice + 40, false}};
    const engine::LogSink previous = engine::setLogSink([](std::string_view, engine::LogLevel) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        PilotedGame game(1, c.total);
        game.pilot.buys = c.buys;
        engine::Engine& e = game.e;
        const auto racing = [] {
            const PlayerController* player = PlayerController::instance.get();
            return player && !player->startHelp;
        };
        while (!racing() && e.time().realtime < 20.0) game.loop.turn();
        ASSERT_TRUE(racing());
        EXPECT_EQ(e.prefs().getInt(kPlayerCarNumberKey, 0), c.vehicle);
        EXPECT_EQ(e.prefs().getInt(ScoreManager::kTotalScoreKey, 0), c.totalLeft);
    }
    engine::setLogSink(previous);
}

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

// Three levels and the start of the fourth played by the binary on its own, from a stored total
// below the second vehicle's price: the trace shows each purchase on a start screen the score
// allows, and each sound where the game's sequences play it.
TEST(AutopilotRun, ThreeLevelsBuyTheNextVehicleWhenTheScoreAllowsAndSoundAsTheyPlay) {
    constexpr int kStartTotal = 700;
    constexpr int kBonusEvery = 3;  // the roster's unlock cadence: these levels end with a stamp
    test::TempDir data;
    std::ofstream(data.path() / engine::Preferences::kFileName)
        << R"({"totalScore": )" << kStartTotal << "}";
    const auto traceFile = data.path() / "trace.jsonl";
    // Seed 2 completes level 3 by 175 s and crashes on level 4 at 204 s.
    const test::Outcome run =
        test::runBinary({"--headless", "--autopilot", "--seconds", "210", "--seed", "2",
                         "--data-dir", data.path().string(), "--trace", traceFile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The price of the vehicle after `vehicle`: the second one's is fixed, the rest are drawn
    // with every load from two prices.
    const auto priceRange = [](int vehicle) {
        return vehicle == 0
                   ? std::pair{UiManager::kSecondVehiclePrice, UiManager::kSecondVehiclePrice}
                   : std::pair{UiManager::kLowPrice, UiManager::kHighPrice};
    };
    int vehicle = 0, total = kStartTotal, hitCount = 0, completed = 0, purchases = 0;
    bool onStartScreen = false, boughtHere = false, stampDue = false;
    int boughtAt = -1;  // the total before a purchase, until its new total shows; -1: none
    std::uint64_t crashSoundFrame = ~std::uint64_t{0};
    std::map<std::uint64_t, int> hitSounds, hits;  // by frame
    std::ifstream in(traceFile);
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        const std::string kind = line["kind"];
        const std::uint64_t frame = line["frame"];
        SCOPED_TRACE(text);
        if (kind == "scene" && line["scene"] == "Skidra_GamePlay") {
            EXPECT_FALSE(stampDue) << "a bonus level's stamp sounds before the next load";
            onStartScreen = true;
            boughtHere = stampDue = false;
            hitCount = 0;
        } else if (kind == "panel" && line["name"] == "startUI" && !line["shown"] &&
                   onStartScreen) {
            // The race starts: a total that reaches every price the next vehicle can have has
            // bought it.
            if (!boughtHere) {
                EXPECT_LT(total, priceRange(vehicle).second);
            }
            onStartScreen = false;
        } else if (kind == "preference" && line["key"] == kPlayerCarNumberKey) {
            EXPECT_TRUE(onStartScreen && !boughtHere) << "one purchase, on the start screen";
            EXPECT_EQ(line["value"], vehicle + 1);
            boughtAt = total;
            boughtHere = true;
            ++purchases;
        } else if (kind == "preference" && line["key"] == ScoreManager::kTotalScoreKey) {
            total = line["value"];
            if (boughtAt >= 0) {
                // Saved with the vehicle, so in the same frame.
                const auto [low, high] = priceRange(vehicle);
                const int paid = boughtAt - total;
                EXPECT_GE(paid, low);
                EXPECT_LE(paid, high);
                EXPECT_GE(total, 0);
                boughtAt = -1;
                ++vehicle;
            }
        } else if (kind == "hits") {
            // The streak's count also falls with time; the total counts the hits.
            const int now = line["totalHitCounts"];
            if (now != hitCount) hits[frame] += now - hitCount;
            hitCount = now;
        } else if (kind == "crash") {
            EXPECT_EQ(crashSoundFrame, frame) << "a crash sounds as it happens";
        } else if (kind == "analytics" && line["status"] == "complete") {
            completed = std::stoi(
                line["name"].get<std::string>().substr(std::size("Completed_Level_") - 1));
            stampDue = completed % kBonusEvery == 0;
        } else if (kind == "sound") {
            const std::string clip = line["clip"];
            EXPECT_NE(clip, "commonButtonSound") << "none of the controls it taps clicks";
            if (clip == "Fx_Hit") ++hitSounds[frame];
            if (clip == "Fx_Crash") crashSoundFrame = frame;
            if (clip == "Fx_Stamp") {
                EXPECT_TRUE(stampDue) << "the stamp sounds once, after a bonus level's finish";
                stampDue = false;
            }
        }
    }
    EXPECT_GE(completed, 3);
    EXPECT_GE(purchases, 1);
    EXPECT_FALSE(hits.empty());
    EXPECT_EQ(hitSounds, hits) << "every scored hit sounds in its frame, and nothing else does";
}

}  // namespace
