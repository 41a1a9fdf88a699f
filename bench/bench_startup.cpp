// The game binary as a player meets it, each figure against its floor in the same run, since the
// machine may be shared: the spawn to the first presented frame, which shows the start screen
// (`--debug` logs the moment, so the debug panel's start counts too; `--seconds 0` exits right
// after), against `floor_window`, which opens the same offscreen window, clears, presents, reads
// a pixel and says when, and the whole runs to their exits beside that; the peak memory of a
// minute's race played by the autopilot in the window build against the floor's (an offscreen
// run draws only the frames that make a screenshot, so it takes one a second of game time: the
// race is drawn through every stage it reaches); and the headless minute as a whole process
// (start-up included), in simulated seconds per real second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

constexpr int kRepetitions = 7;
constexpr double kMillis = 1000.0;
constexpr double kMebibyte = 1024.0;
constexpr double kMinute = 60.0;
// Game time runs slower than the clock through the race's slow moments: the shots stop where
// every run of the minute still gets to.
constexpr int kLastShotSecond = 45;
constexpr const char* kPresentedAt = "presented at ";
constexpr const char* kFirstFrameAt = "first frame presented at ";

// Runs the floor and the game in turn, `kRepetitions` pairs, after one untimed run of the game
// that leaves its data folder as a player's second start finds it.
template <class Record>
bool pairedRuns(benchmark::State& state, const std::vector<std::string>& gameArgs, Record record) {
    const std::filesystem::path folder = bench::scratchFolder();
    const std::filesystem::path floor = bench::buildTreeProgram("bench/floor_window");
    bool ok = bench::runGame(gameArgs, folder).succeeded();
    for (int i = 0; ok && i < kRepetitions; ++i) {
        const bench::ChildRun floorRun = bench::runOffscreen(floor, {}, folder);
        const bench::ChildRun gameRun = bench::runGame(gameArgs, folder);
        ok = floorRun.succeeded() && gameRun.succeeded();
        if (ok) record(floorRun, gameRun);
    }
    std::filesystem::remove_all(folder);
    if (!ok) state.SkipWithError("a run failed");
    return ok;
}

void BM_StartScreenAgainstFloor(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> floorMs, gameMs, ratios, floorExitMs, gameExitMs;
        bool told = true;
        if (!pairedRuns(state, {"--debug", "--seconds", "0"},
                        [&](const bench::ChildRun& floor, const bench::ChildRun& game) {
                            const auto f = floor.secondsTo(kPresentedAt);
                            const auto g = game.secondsTo(kFirstFrameAt);
                            told = told && f && g;
                            if (!f || !g) return;
                            floorMs.push_back(*f * kMillis);
                            gameMs.push_back(*g * kMillis);
                            ratios.push_back(*g / *f);
                            floorExitMs.push_back(floor.seconds * kMillis);
                            gameExitMs.push_back(game.seconds * kMillis);
                        }))
            return;
        if (!told) return state.SkipWithError("a run did not tell when it presented");
        state.counters["floor_ms"] = bench::median(floorMs);
        state.counters["game_ms"] = bench::median(gameMs);
        state.counters["ratio"] = bench::median(ratios);
        state.counters["floor_exit_ms"] = bench::median(floorExitMs);
        state.counters["game_exit_ms"] = bench::median(gameExitMs);
    }
}
BENCHMARK(BM_StartScreenAgainstFloor)->Unit(benchmark::kSecond)->Iterations(1);

void BM_PeakMemoryOfAMinuteAgainstFloor(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> floorMib, gameMib, over;
        std::vector<std::string> args = {"--autopilot", "--seconds", "60"};
        const std::filesystem::path shots = bench::scratchFolder();
        for (int second = 1; second <= kLastShotSecond; ++second)
            args.insert(args.end(), {"--screenshot",
                                     std::to_string(second) + ":" + (shots / "race.png").string()});
        const bool ran =
            pairedRuns(state, args, [&](const bench::ChildRun& floor, const bench::ChildRun& game) {
                const double f = static_cast<double>(floor.peakKilobytes) / kMebibyte;
                const double g = static_cast<double>(game.peakKilobytes) / kMebibyte;
                floorMib.push_back(f);
                gameMib.push_back(g);
                over.push_back(g - f);
            });
        std::filesystem::remove_all(shots);
        if (!ran) return;
        state.counters["floor_mib"] = bench::median(floorMib);
        state.counters["game_mib"] = bench::median(gameMib);
        state.counters["over_floor_mib"] = bench::median(over);
    }
}
BENCHMARK(BM_PeakMemoryOfAMinuteAgainstFloor)->Unit(benchmark::kSecond)->Iterations(1);

void BM_HeadlessMinuteWholeProcess(benchmark::State& state) {
    for (auto _ : state) {
        const std::filesystem::path folder = bench::scratchFolder();
        const std::vector<std::string> args = {"--headless", "--seconds", "60"};
        bool ok = bench::runGame(args, folder).succeeded();
        std::vector<double> speeds;
        for (int i = 0; ok && i < kRepetitions; ++i) {
            const bench::ChildRun run = bench::runGame(args, folder);
            ok = run.succeeded();
            speeds.push_back(kMinute / run.seconds);
        }
        std::filesystem::remove_all(folder);
        if (!ok) return state.SkipWithError("a run failed");
        state.counters["sim_s_per_s"] = bench::median(speeds);
    }
}
BENCHMARK(BM_HeadlessMinuteWholeProcess)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
