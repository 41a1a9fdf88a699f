// The game binary as a player meets it, each figure against two floors in the same run, since
// the machine may be shared: `floor_window`, which opens the game's offscreen window, clears,
// presents, reads a pixel and says when, and `floor_window --draw`, which draws a textured quad
// through a depth-tested target first, as any program that draws pays for the driver's shader
// compiler and pixel code. The figures: the spawn to the first presented frame, which shows the
// start screen (`--debug` logs the moment, so the debug panel's start counts too, and
// `--verbose` shows the line; `--seconds 0` exits right after), and the whole runs to their
// exits beside that; the peak memory of a minute's race played by the autopilot in the window
// build (an offscreen run draws only the frames that make a screenshot, so it takes one a second
// of game time: the race is drawn through every stage it reaches); and the headless minute as a
// whole process (start-up included), in simulated seconds per real second, racing with the
// autopilot and idling on the start screen.
#include <benchmark/benchmark.h>

#include <map>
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

struct Floors {
    bench::ChildRun clearing;
    bench::ChildRun drawing;
};

// Runs the two floors and the game in turn, `kRepetitions` times, after one untimed run of the
// game that leaves its data folder as a player's second start finds it.
template <class Record>
bool pairedRuns(benchmark::State& state, const std::vector<std::string>& gameArgs, Record record) {
    const std::filesystem::path folder = bench::scratchFolder();
    const std::filesystem::path floor = bench::buildTreeProgram("bench/floor_window");
    bool ok = bench::runGame(gameArgs, folder).succeeded();
    for (int i = 0; ok && i < kRepetitions; ++i) {
        Floors floors{bench::runOffscreen(floor, {}, folder),
                      bench::runOffscreen(floor, {"--draw"}, folder)};
        const bench::ChildRun gameRun = bench::runGame(gameArgs, folder);
        ok = floors.clearing.succeeded() && floors.drawing.succeeded() && gameRun.succeeded();
        if (ok) record(floors, gameRun);
    }
    std::filesystem::remove_all(folder);
    if (!ok) state.SkipWithError("a run failed");
    return ok;
}

// Samples by counter name; each counter reports its median.
class Figures {
public:
    void add(const std::string& name, double value) { samples_[name].push_back(value); }
    void report(benchmark::State& state) const {
        for (const auto& [name, values] : samples_) state.counters[name] = bench::median(values);
    }

private:
    std::map<std::string, std::vector<double>> samples_;
};

void BM_StartScreenAgainstFloors(benchmark::State& state) {
    for (auto _ : state) {
        Figures figures;
        bool told = true;
        if (!pairedRuns(state, {"--debug", "--verbose", "--seconds", "0"},
                        [&](const Floors& floors, const bench::ChildRun& game) {
                            const auto c = floors.clearing.secondsTo(kPresentedAt);
                            const auto d = floors.drawing.secondsTo(kPresentedAt);
                            const auto g = game.secondsTo(kFirstFrameAt);
                            told = told && c && d && g;
                            if (!told) return;
                            figures.add("clearing_floor_ms", *c * kMillis);
                            figures.add("drawing_floor_ms", *d * kMillis);
                            figures.add("game_ms", *g * kMillis);
                            figures.add("ratio_clearing", *g / *c);
                            figures.add("ratio_drawing", *g / *d);
                            figures.add("clearing_floor_exit_ms",
                                        floors.clearing.seconds * kMillis);
                            figures.add("drawing_floor_exit_ms", floors.drawing.seconds * kMillis);
                            figures.add("game_exit_ms", game.seconds * kMillis);
                        }))
            return;
        if (!told) return state.SkipWithError("a run did not tell when it presented");
        figures.report(state);
    }
}
BENCHMARK(BM_StartScreenAgainstFloors)->Unit(benchmark::kSecond)->Iterations(1);

double mebibytes(const bench::ChildRun& run) {
    return static_cast<double>(run.peakKilobytes) / kMebibyte;
}

void BM_PeakMemoryOfAMinuteAgainstFloors(benchmark::State& state) {
    for (auto _ : state) {
        Figures figures;
        std::vector<std::string> args = {"--autopilot", "--seconds", "60"};
        const std::filesystem::path shots = bench::scratchFolder();
        for (int second = 1; second <= kLastShotSecond; ++second)
            args.insert(args.end(),
                        {"--screenshot",
                         std::to_string(second) + ":" +
                             (shots / ("race-" + std::to_string(second) + ".png")).string()});
        const bool ran =
            pairedRuns(state, args, [&](const Floors& floors, const bench::ChildRun& game) {
                const double g = mebibytes(game);
                figures.add("clearing_floor_mib", mebibytes(floors.clearing));
                figures.add("drawing_floor_mib", mebibytes(floors.drawing));
                figures.add("game_mib", g);
                figures.add("over_clearing_mib", g - mebibytes(floors.clearing));
                figures.add("over_drawing_mib", g - mebibytes(floors.drawing));
            });
        std::filesystem::remove_all(shots);
        if (!ran) return;
        figures.report(state);
    }
}
BENCHMARK(BM_PeakMemoryOfAMinuteAgainstFloors)->Unit(benchmark::kSecond)->Iterations(1);

// `extra`: what the minute does besides its 60 s; the run's start-up is included.
void headlessMinute(benchmark::State& state, std::vector<std::string> extra) {
    for (auto _ : state) {
        const std::filesystem::path folder = bench::scratchFolder();
        std::vector<std::string> args = {"--headless", "--seconds", "60"};
        args.insert(args.end(), extra.begin(), extra.end());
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

void BM_HeadlessRacingMinuteWholeProcess(benchmark::State& state) {
    headlessMinute(state, {"--autopilot"});
}
BENCHMARK(BM_HeadlessRacingMinuteWholeProcess)->Unit(benchmark::kSecond)->Iterations(1);

// No input: the minute idles on the start screen.
void BM_HeadlessIdleMinuteWholeProcess(benchmark::State& state) {
    headlessMinute(state, {});
}
BENCHMARK(BM_HeadlessIdleMinuteWholeProcess)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
