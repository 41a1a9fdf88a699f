// The window build on this machine's GL (SDL's offscreen driver, so software GL where there is
// no GPU): the showcase's frame at the phone's full 1080 x 1920, split into the scene walk and
// batching (prepare) and the hand-over to GL (submit, then waiting for GL to finish); how long
// the binary takes from its start to the first picture; and its peak memory over a minute.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

extern char** environ;

namespace {

constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 1920;
constexpr int kWarmUpFrames = 30;
constexpr int kTrafficArrivalFrames = 600;  // the autopilot starts, traffic fills the road
constexpr int kMaxRacingDrawCalls = 40;
constexpr double kMillis = 1000.0;
constexpr double kLongRunSeconds = 60.0;
constexpr const char* kFirstFrameLine = "first frame presented at ";

double monotonic() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The game binary beside this one in the build tree.
std::string gameBinary() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
            "skidra")
        .string();
}

struct ChildRun {
    std::string out;
    long peakKilobytes = 0;
    int status = -1;
};

// Runs the game on the offscreen driver with `args` and waits for it.
ChildRun runGame(std::vector<std::string> args, const std::filesystem::path& folder) {
    const std::string binary = gameBinary();
    const std::string outPath = (folder / "out").string();
    args.insert(args.begin(), binary);
    args.insert(args.end(), {"--data-dir", (folder / "data").string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SDL_", 0) != 0 && std::string(*e).rfind("DISPLAY=", 0) != 0)
            env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    ChildRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), envp.data()) == 0) {
        rusage usage{};
        wait4(pid, &run.status, 0, &usage);
        run.peakKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&files);
    std::ifstream in(outPath);
    run.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

void noCheck(engine::Engine&, const backend::FrameStats&) {}

std::filesystem::path scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skidra-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Frames of the scene `setUp` builds, drawn at phone size; the figures go into the counters.
// `check` runs after the frames and may fail the benchmark. A frame is one turn of the loop with
// no picture of its own (the renderer here draws it), so the autopilot plays where it is asked.
template <class SetUp, class Check>
void measureFrames(benchmark::State& state, SetUp setUp, Check check, bool autopilot = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_Init(0);
    backend::Window::Options options;
    options.allowOffscreen = true;
    options.vsync = false;
    options.width = kPhoneWidth;
    options.height = kPhoneHeight;
    std::string error;
    std::unique_ptr<backend::Window> window = backend::Window::open(options, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        backend::Renderer renderer(*window);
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
        for (auto _ : state) {
            finish += frame();
            prepare += renderer.stats().prepareSeconds;
            submit += renderer.stats().submitSeconds;
            ++frames;
        }
        const double n = static_cast<double>(frames);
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
        true);
}
BENCHMARK(BM_RacingFrameAtPhoneSize)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_StartToFirstPicture(benchmark::State& state) {
    const std::filesystem::path folder = scratch();
    for (auto _ : state) {
        const double start = monotonic();
        const ChildRun run = runGame({"--showcase", "--debug", "--seconds", "0"}, folder);
        const std::size_t at = run.out.find(kFirstFrameLine);
        if (at == std::string::npos) {
            state.SkipWithError(("no first picture: " + run.out).c_str());
            break;
        }
        state.SetIterationTime(
            std::strtod(run.out.c_str() + at + std::strlen(kFirstFrameLine), nullptr) - start);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToFirstPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PeakMemoryOfAMinute(benchmark::State& state) {
    const std::filesystem::path folder = scratch();
    for (auto _ : state) {
        const ChildRun run =
            runGame({"--showcase", "--seconds", std::to_string(kLongRunSeconds)}, folder);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
            state.SkipWithError("the run failed");
        state.counters["peak_rss_mb"] = static_cast<double>(run.peakKilobytes) / 1024.0;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PeakMemoryOfAMinute)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
