// One physics step with 200 box volumes: 160 still solid boxes in a grid and 40 triggers on
// kinematic bodies that sweep across it, starting and ending overlaps all the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "app/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 10;
constexpr int kMovers = 40;
constexpr float kSpacing = 3.0f;
constexpr float kSweep = 6.0f;          // how far a mover swings either side of its start
constexpr float kTurnsPerStep = 0.05f;  // radians of its swing per step
// A full swing takes about 126 steps (2 pi / 0.05), so the warm-up covers more than one and the
// movers have been through their whole range before counting starts.
constexpr int kWarmUpSteps = 200;

// Counts overlaps as they begin, so the result can show that the movers really keep entering other
// volumes.
class EntryCounter : public engine::Component {
public:
    void onTriggerEnter(engine::GameObject&) override { ++entries; }
    long entries = 0;
};

void BM_PhysicsStep200Boxes(benchmark::State& state) {
    engine::Engine e({});
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            engine::GameObject& o = e.createObject("still");
            o.transform().localPosition = {c * kSpacing, 0, r * kSpacing};
            o.addComponent<engine::BoxCollider>();
        }
    std::vector<engine::Transform*> movers;
    std::vector<EntryCounter*> counters;
    for (int i = 0; i < kMovers; ++i) {
        engine::GameObject& o = e.createObject("mover");
        o.addComponent<engine::BoxCollider>().isTrigger = true;
        // Kinematic, because the benchmark places the movers itself before each step.
        o.addComponent<engine::Rigidbody>().setKinematic(true);
        counters.push_back(&o.addComponent<EntryCounter>());
        movers.push_back(&o.transform());
    }
    engine::Physics& physics = e.system<engine::Physics>();

    long step = 0;
    // `step` runs on from the warm-up into the measured loop, so the motion continues without a
    // jump.
    auto moveAndStep = [&] {
        for (int i = 0; i < kMovers; ++i) {
            // Mover 17 swings around column 1 (x = 3) in row 7 (z = 21).
            const float home = (i % kColumns) * kSpacing;
            // Adding i radians puts the movers at different points of their swing, which spreads
            // the starts and ends of overlaps over the steps.
            const float swing = kSweep * std::sin(step * kTurnsPerStep + static_cast<float>(i));
            movers[i]->localPosition = {home + swing, 0, (i % kRows) * kSpacing};
        }
        // Called directly and not through a frame of the engine, so the figure is for physics and
        // the moving of the 40 transforms.
        physics.physicsStep();
        ++step;
    };
    for (int i = 0; i < kWarmUpSteps; ++i) moveAndStep();

    long entriesBefore = 0;
    for (const EntryCounter* c : counters) entriesBefore += c->entries;
    const std::uint64_t before = app::allocationCount();
    std::uint64_t steps = 0;
    for (auto _ : state) {
        moveAndStep();
        ++steps;
    }
    // Starts at minus the warm-up's entries, so adding the totals leaves the measured ones: 500
    // before and 900 after give 400.
    long entries = -entriesBefore;
    for (const EntryCounter* c : counters) entries += c->entries;
    state.counters["allocs_per_step"] =
        static_cast<double>(app::allocationCount() - before) / static_cast<double>(steps);
    state.counters["entries_per_step"] = static_cast<double>(entries) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsStep200Boxes);

}  // namespace

BENCHMARK_MAIN();
