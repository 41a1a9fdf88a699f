// One frame of a race with the full traffic pool and hits happening, played by the autopilot
// through the loop's own turn, as --autopilot plays it. The player drives the second vehicle,
// which outclasses all of the first level's traffic, so every car may be rammed and the race
// never crashes. The benchmark fails when the race stops or the road is empty. The player's
// share of the frame (the autopilot's look and plan) is timed apart, so `game_ns` is the
// game's own frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

#include "RaceWatch.h"
#include "app/AllocationCounter.h"
#include "app/Autopilot.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "content/SceneList.h"
#include "race/FinishLine.h"
#include "race/PhysicsStep.h"
#include "race/PlayerHitCounter.h"
#include "race/StoredVehicle.h"

namespace {

constexpr int kWarmUpFrames = 1200;
constexpr int kOutclassingVehicle = 1;

// The autopilot, with the time it takes.
class TimedPilot : public backend::InputSource {
public:
    void feed(backend::GameLoop& loop) override {
        const auto start = std::chrono::steady_clock::now();
        pilot_.feed(loop);
        spent += std::chrono::steady_clock::now() - start;
    }
    std::chrono::steady_clock::duration spent{};

private:
    app::Autopilot pilot_;
};

void BM_RacingFrameWithTraffic(benchmark::State& state) {
    engine::Engine e({.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
    e.prefs().setInt(kPlayerCarNumberKey, kOutclassingVehicle);
    content::registerScenes(e.scenes());
    backend::Frontend headless;
    backend::GameLoop loop(e, headless, {});
    TimedPilot pilot;
    loop.addSource(pilot);
    e.scenes().load(0);
    e.applySceneRequests();
    // The autopilot taps the start control; the finish line never comes, so the race runs for
    // as long as the benchmark needs it.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        loop.turn();
        FinishLine::targetVehicle = std::numeric_limits<int>::max();
    }
    if (!bench::racing()) {
        state.SkipWithError("the autopilot did not start the race");
        return;
    }
    const int hitsBefore = PlayerHitCounter::playerHitCountInstance->totalHitCounts;
    const std::uint64_t before = app::allocationCount();
    std::uint64_t frames = 0;
    pilot.spent = {};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        loop.turn();
        ++frames;
    }
    const auto whole = std::chrono::steady_clock::now() - start;
    const std::uint64_t allocations = app::allocationCount() - before;
    if (!bench::racing()) state.SkipWithError("the race stopped during the benchmark");
    if (bench::carsOnTheRoad(e) == 0) state.SkipWithError("no traffic on the road");
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["hits"] = PlayerHitCounter::playerHitCountInstance->totalHitCounts - hitsBefore;
    state.counters["cars_on_road"] = bench::carsOnTheRoad(e);
    const auto perFrame = [&](std::chrono::steady_clock::duration d) {
        return static_cast<double>(
                   std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) /
               static_cast<double>(frames);
    };
    state.counters["player_ns"] = perFrame(pilot.spent);
    state.counters["game_ns"] = perFrame(whole - pilot.spent);
}
BENCHMARK(BM_RacingFrameWithTraffic);

}  // namespace

BENCHMARK_MAIN();
