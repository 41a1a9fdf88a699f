// The headless speed of the game: the binary's own headless run (`--headless --autopilot
// --seconds S`) in process, from its boot through the autopilot's races, retries and next
// levels, in simulated seconds per real second. Simulated seconds are the fixed frame clock's
// (60 frames each); the game's own time runs at its time scale of 0.8 of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/Session.h"
#include "engine/Log.h"

namespace {

constexpr double kRunSeconds = 600.0;

void BM_HeadlessRunWithAutopilot(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "skidra-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const engine::LogSink previous = engine::setLogSink([](std::string_view, engine::LogLevel) {});
    app::Options options;
    options.headless = true;
    options.autopilot = true;
    options.seconds = kRunSeconds;
    options.dataDir = folder;
    double wall = 0.0, game = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        app::Session session(options);
        const auto start = std::chrono::steady_clock::now();
        if (app::runHeadless(session, options) != 0) state.SkipWithError("the run failed");
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += session.engine().time().time;
    }
    engine::setLogSink(previous);
    std::filesystem::remove_all(folder);
    const double runs = static_cast<double>(state.iterations());
    state.counters["sim_s_per_s"] = kRunSeconds * runs / wall;
    state.counters["game_s_per_s"] = game / wall;
}
BENCHMARK(BM_HeadlessRunWithAutopilot)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
