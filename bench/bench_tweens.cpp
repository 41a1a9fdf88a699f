// Tweens in steady state: the frame cost and heap allocations of 100 running tweens of every
// kind, and of moves restarted every frame the way opponents pull away after the finish line.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "app/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;
constexpr int kTweens = 100;
constexpr int kKinds = 6;
constexpr int kCars = 20;

// Warm-up frames run the same work before the counter is read, so allocations made only in the
// first frames stay out of the average. What beforeFrame allocates is counted along with the
// engine's own frame.
template <class Body>
void measureFrames(benchmark::State& state, engine::Engine& e, Body beforeFrame) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        beforeFrame();
        e.runFrame(kFrame);
    }
    const std::uint64_t before = app::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        beforeFrame();
        e.runFrame(kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(app::allocationCount() - before) / static_cast<double>(frames);
}

void BM_Tweens100Running(benchmark::State& state) {
    engine::Engine e({});
    engine::Tweens& tweens = e.system<engine::Tweens>();
    std::array<float, kTweens> values{};
    std::array<engine::Vec4, kTweens> colors{};
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& o = e.createObject(std::string("t").append(std::to_string(i)));
        // Durations run from 0.5 s to 1.49 s in steps of 0.01 s, so the tweens do not all reach
        // their ends in the same frame.
        const float d = 0.5f + 0.01f * static_cast<float>(i);
        engine::Tween t;
        // Of the 100 tweens, cases 0 to 3 get 17 each, case 4 and the default 16.
        switch (i % kKinds) {
            case 0:
                t = tweens.moveTo(o, engine::Vec3(1, 2, 3), d);
                break;
            case 1:
                t = tweens.scaleTo(o, engine::Vec3(2.0f), d).ease(engine::Ease::OutBack);
                break;
            case 2:
                t = tweens.punchScale(o, engine::Vec3(0.5f), d);
                break;
            case 3:
                t = tweens.shakeRotation(o, d, engine::Vec3(5.0f));
                break;
            case 4:
                // Each setter writes its own slot, picked by a copy of i, while the array is held
                // by reference and so must outlive the frames.
                t = tweens.value(o, 0.0f, 1.0f, d, [&values, i](float v) { values[i] = v; });
                break;
            default:
                t = tweens.color(o, engine::Vec4(0.0f), engine::Vec4(1.0f), d,
                                 [&colors, i](const engine::Vec4& c) { colors[i] = c; });
        }
        // Endless loops keep the load constant however many iterations the benchmark picks. As
        // kKinds is even, i % 2 follows the case: 0, 2 and 4 run in real time, the others do not.
        t.loops(engine::Tween::kForever, engine::LoopType::Yoyo).realTime(i % 2 == 0);
    }
    measureFrames(state, e, [] {});
    benchmark::DoNotOptimize(values);
    benchmark::DoNotOptimize(colors);
}
BENCHMARK(BM_Tweens100Running);

void BM_MovesRestartedEveryFrame(benchmark::State& state) {
    engine::Engine e({});
    engine::Tweens& tweens = e.system<engine::Tweens>();
    std::array<engine::GameObject*, kCars> cars{};
    for (int i = 0; i < kCars; ++i) cars[i] = &e.createObject("car" + std::to_string(i));
    // The target is 40 units past where the car is now and the move takes 3 s, far longer than a
    // frame, so it is restarted long before it could arrive. One frame's figure covers 20
    // restarts.
    measureFrames(state, e, [&] {
        for (engine::GameObject* car : cars)
            tweens.moveAxisTo(*car, engine::Axis::Z, car->transform().position().z + 40.0f, 3.0f);
    });
}
BENCHMARK(BM_MovesRestartedEveryFrame);

}  // namespace

BENCHMARK_MAIN();
