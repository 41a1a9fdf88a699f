// The window build on this machine's GL (SDL's offscreen driver, so software GL where there is
// no GPU): the showcase's frame at the phone's full 1080 x 1920, split into the scene walk and
// batching (prepare) and the hand-over to GL (submit, then waiting for GL to finish). The
// binary's start-up and memory are bench_startup's.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenWindow.h"
#include "RaceWatch.h"
#include "app/AllocationCounter.h"
#include "app/Autopilot.h"
#include "backend/FrameStats.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "backend/MotionInterpolator.h"
#include "backend/Renderer.h"
#include "backend/Window.h"
#include "content/SceneList.h"
#include "content/showcase/ShowcaseScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/RainFilter.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"
#include "race/PhysicsStep.h"

namespace {

constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 1920;
constexpr int kWarmUpFrames = 30;
constexpr int kTrafficArrivalFrames = 600;  // the autopilot starts, traffic fills the road
constexpr int kMaxRacingDrawCalls = 40;
constexpr double kMillis = 1000.0;

// Processor time of the whole process, GL's own threads included.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

double seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void noCheck(engine::Engine&, const backend::FrameStats&) {}

// Frames of the scene `setUp` builds, drawn at phone size; the figures go into the counters.
// `check` runs after the frames and may fail the benchmark. A frame is one turn of the loop with
// no picture of its own (the renderer here draws it), so the autopilot plays where it is asked.
// `samples`: the renderer's multisampling, -1 for its choice from the driver.
template <class SetUp, class Check>
void measureFrames(benchmark::State& state, SetUp setUp, Check check, bool autopilot = false,
                   int samples = -1) {
    std::string error;
    std::unique_ptr<backend::Window> window =
        bench::openOffscreenWindow(kPhoneWidth, kPhoneHeight, false, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        backend::Renderer renderer(
            *window,
            {.cacheFolder = {}, .msaaSamples = samples, .renderScale = -1.0f, .driverName = {}});
        if (!renderer.init(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Engine e({.seed = 1, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
        e.system<engine::UiSystem>().setScreenSize(engine::Vec2(window->drawableSize()));
        backend::Frontend noPicture;
        backend::GameLoop loop(e, noPicture, {});
        app::Autopilot pilot;
        if (autopilot) loop.addSource(pilot);
        setUp(e, loop);
        auto& motion = e.system<backend::MotionInterpolator>();
        auto frame = [&] {
            loop.turn();
            renderer.draw(e, &motion, e.time().physicsInterpolation(), false);
            const Uint64 before = SDL_GetPerformanceCounter();
            glFinish();
            const double finish = seconds(before, SDL_GetPerformanceCounter());
            window->swap();
            return finish;
        };
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        double prepare = 0, submit = 0, finish = 0;
        std::uint64_t frames = 0;
        const std::uint64_t allocationsBefore = app::allocationCount();
        const double cpuBefore = processCpuSeconds();
        for (auto _ : state) {
            finish += frame();
            prepare += renderer.stats().prepareSeconds;
            submit += renderer.stats().submitSeconds;
            ++frames;
        }
        const double n = static_cast<double>(frames);
        state.counters["process_cpu_ms"] = (processCpuSeconds() - cpuBefore) / n * kMillis;
        state.counters["prepare_ms"] = prepare / n * kMillis;
        state.counters["submit_ms"] = submit / n * kMillis;
        state.counters["gl_finish_ms"] = finish / n * kMillis;
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
        state.counters["allocs_per_frame"] =
            static_cast<double>(app::allocationCount() - allocationsBefore) / n;
        state.SetLabel(window->describe());
        check(e, renderer.stats());
    }
    window.reset();
    SDL_Quit();
}

void BM_ShowcaseFrameAtPhoneSize(benchmark::State& state) {
    measureFrames(
        state,
        [&](engine::Engine& e, backend::GameLoop&) {
            e.scenes().add(content::kShowcaseScene, content::buildShowcaseScene);
            e.scenes().load(0);
            e.applySceneRequests();
            // Argument 0 switches the camera filters off, to show what the full-screen passes cost.
            const bool filters = state.range(0) != 0;
            engine::GameObject& camera = *e.find(content::kShowcaseCamera);
            camera.getComponent<engine::FocusBlurFilter>()->setEnabled(filters);
            camera.getComponent<engine::RainFilter>()->setEnabled(filters);
        },
        noCheck);
}
BENCHMARK(BM_ShowcaseFrameAtPhoneSize)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The game's own first screen: the road under the start screen.
void BM_GameBootFrameAtPhoneSize(benchmark::State& state) {
    measureFrames(
        state,
        [](engine::Engine& e, backend::GameLoop&) {
            content::registerScenes(e.scenes());
            e.scenes().load(0);
            e.applySceneRequests();
        },
        noCheck);
}
BENCHMARK(BM_GameBootFrameAtPhoneSize)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// A race under way, played by the autopilot: the road, the player's car and the full traffic
// pool with its markers, cars being rammed. It fails when the race is not running, the road has
// no traffic, or the frame takes more than its draw calls.
void BM_RacingFrameAtPhoneSize(benchmark::State& state) {
    measureFrames(
        state,
        [](engine::Engine& e, backend::GameLoop& loop) {
            content::registerScenes(e.scenes());
            e.scenes().load(0);
            e.applySceneRequests();
            for (int i = 0; i < kTrafficArrivalFrames; ++i) loop.turn();
        },
        [&](engine::Engine& e, const backend::FrameStats& stats) {
            if (!bench::racing())
                state.SkipWithError("the race is not running");
            else if (bench::carsOnTheRoad(e) == 0)
                state.SkipWithError("no traffic on the road");
            else if (stats.drawCalls > kMaxRacingDrawCalls)
                state.SkipWithError((std::to_string(stats.drawCalls) +
                                     " draw calls, more than a racing frame may take")
                                        .c_str());
        },
        true, static_cast<int>(state.range(0)));
}
// Argument -1: the multisampling the renderer chooses for this driver; 4: four samples a pixel.
BENCHMARK(BM_RacingFrameAtPhoneSize)
    ->Arg(-1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
