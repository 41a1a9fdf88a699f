// One frame of the race in progress: the road streaming, the car steered by a held key and
// the pad dying away, the start screen gone. No traffic yet.
#include <benchmark/benchmark.h>

#include "app/AllocationCounter.h"
#include "content/SceneList.h"
#include "engine/GameActions.h"
#include "flow/UiManager.h"
#include "race/PhysicsStep.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 240;
constexpr int kSteerPeriodFrames = 90;  // the held key changes side this often

void BM_RacingFrame(benchmark::State& state) {
    engine::Engine e({.seed = 1, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
    content::registerScenes(e.scenes());
    e.scenes().load(0);
    e.applySceneRequests();
    for (int i = 0; i < 10; ++i) e.runFrame(kFrame);
    UiManager::instance->startButtonPressed();
    auto& actions = e.system<engine::GameActions>();
    std::uint64_t frame = 0;
    auto steer = [&] {
        const bool right = (frame / kSteerPeriodFrames) % 2 == 0;
        actions.set(engine::GameAction::SteerRight, right);
        actions.set(engine::GameAction::SteerLeft, !right);
        e.runFrame(kFrame);
        ++frame;
    };
    for (int i = 0; i < kWarmUpFrames; ++i) steer();
    const std::uint64_t before = app::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        steer();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(app::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_RacingFrame);

}  // namespace

BENCHMARK_MAIN();
