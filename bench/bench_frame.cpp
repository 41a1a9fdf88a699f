// One frame of 500 objects with two components each that do trivial work in every step.
#include <benchmark/benchmark.h>

#include "app/AllocationCounter.h"
#include "engine/Engine.h"

namespace {

class Spinner : public engine::Component {
protected:
    void onPhysicsStep() override { transform().localPosition.x += 0.001f; }
    void onUpdate() override {
        // Normalising each time keeps rounding errors from building up over many frames of
        // multiplication.
        transform().localRotation = glm::normalize(transform().localRotation * kTurn);
    }
    void onLateUpdate() override { ++count_; }
    // Computed once for the class, so the conversion from angles is not part of the measured
    // frames.
    static inline const engine::Quat kTurn = engine::eulerToQuat({0, 1, 0});
    int count_ = 0;
};

class Counter : public engine::Component {
protected:
    void onUpdate() override { value_ += 1.0f; }
    // Halving offsets the 1 added by each update: at one step per update the value settles near 2
    // (2 * 0.5 + 1) and does not grow without end.
    void onPhysicsStep() override { value_ *= 0.5f; }
    float value_ = 0;
};

void BM_Frame500Objects(benchmark::State& state) {
    engine::Engine e({});
    e.scenes().add("bench", [](engine::Engine& eng) {
        for (int i = 0; i < 500; ++i) {
            engine::GameObject& o = eng.createObject(std::string("o").append(std::to_string(i)));
            o.addComponent<Spinner>();
            o.addComponent<Counter>();
        }
    });
    e.scenes().load(0);
    e.applySceneRequests();
    for (int i = 0; i < 10; ++i) e.runFrame(1.0 / 60.0);  // warm-up
    // Read after the warm-up, so allocations made while building the scene and in the first frames
    // are left out of the average.
    const std::uint64_t before = app::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        e.runFrame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(app::allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_Frame500Objects);

}  // namespace

BENCHMARK_MAIN();
