// The heap of a long headless run played by the autopilot, as `--headless --autopilot` plays
// it: the bytes in use after 100 races and after 1,000 (a race ends with a crash or a finish),
// which must be the same, so a soak of any length runs in the memory of its first races. The
// count starts once the autopilot has driven through every place of the road, whose meshes and
// skies are made on a place's first visit and kept.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>

#include "RaceWatch.h"
#include "app/Autopilot.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "content/SceneList.h"
#include "engine/Log.h"
#include "race/PhysicsStep.h"

namespace {

// With seed 1 the autopilot reaches level 23, past the last new place, in about 240 races.
constexpr int kWarmUpRaces = 300;
constexpr int kFirstRaces = 100;
constexpr int kAllRaces = 1000;
// Far more turns than the races take (a few thousand each): a run that stops racing fails.
constexpr std::uint64_t kMaxTurns = 10000ull * (kWarmUpRaces + kAllRaces);

double heapBytes() {
    return static_cast<double>(mallinfo2().uordblks);
}

void BM_HeapAfterManyRaces(benchmark::State& state) {
    const engine::LogSink previous = engine::setLogSink([](std::string_view, engine::LogLevel) {});
    for (auto _ : state) {
        engine::Engine e({.seed = 1, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
        content::registerScenes(e.scenes());
        backend::Frontend headless;
        backend::GameLoop loop(e, headless, {});
        app::Autopilot pilot;
        loop.addSource(pilot);
        e.scenes().load(0);
        e.applySceneRequests();
        int races = -kWarmUpRaces;
        bool wasRacing = false;
        double afterFirst = 0.0;
        for (std::uint64_t turn = 0; races < kAllRaces && turn < kMaxTurns; ++turn) {
            loop.turn();
            const bool racing = bench::racing();
            if (wasRacing && !racing && ++races == kFirstRaces) afterFirst = heapBytes();
            wasRacing = racing;
        }
        if (races < kAllRaces) {
            state.SkipWithError("the autopilot stopped racing");
            break;
        }
        const double afterAll = heapBytes();
        state.counters["heap_after_100_races_B"] = afterFirst;
        state.counters["heap_after_1000_races_B"] = afterAll;
        state.counters["growth_per_race_B"] = (afterAll - afterFirst) / (kAllRaces - kFirstRaces);
    }
    engine::setLogSink(previous);
}
BENCHMARK(BM_HeapAfterManyRaces)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
