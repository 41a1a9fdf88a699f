// One frame of a race with the full traffic pool and hits happening: a simple steering rule in
// the benchmark drives into the nearest car ahead through the touch pad's drag operation. The
// player drives the second vehicle, which outclasses all of the first level's traffic, so the
// rule needs no dodging and the race never crashes. The benchmark fails when the race stops or
// the road is empty.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/AllocationCounter.h"
#include "content/SceneList.h"
#include "flow/UiManager.h"
#include "race/FinishLine.h"
#include "race/OpponentController.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/PlayerHitCounter.h"
#include "race/StoredVehicle.h"
#include "race/Touchpad.h"
#include "race/Vehicle.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 1200;
constexpr float kLookAhead = 70.0f;     // cars this far ahead are worth steering to
constexpr float kCrossingAhead = 9.0f;  // forbidden cars this near block the way across
constexpr int kOutclassingVehicle = 1;
constexpr float kSteerGain = 0.1f;  // wanted sideways movement per unit off the target
constexpr float kMaxSideways = 0.2f;
constexpr float kDeadBand = 0.004f;

OpponentController* trafficIn(engine::Engine& e) {
    engine::GameObject* managers = e.find("GameManager");
    return managers ? managers->getComponent<OpponentController>() : nullptr;
}

// The lane of the nearest unhit car ahead, or the car's own x when there is none.
float targetX(const OpponentController& traffic, const engine::Vec3& car) {
    float best = car.x, nearest = kLookAhead;
    for (const auto& slot : traffic.opponents) {
        const Vehicle* v = slot.get();
        const engine::GameObject* body = v ? v->body.get() : nullptr;
        if (!body || v->isHitted) continue;
        const engine::Vec3 p = body->transform().position();
        const float ahead = p.z - car.z;
        if (ahead > 0.0f && ahead < nearest) nearest = ahead, best = p.x;
    }
    return best;
}

void steer(engine::Engine& e) {
    PlayerController* player = PlayerController::instance.get();
    Touchpad* pad = Touchpad::instance.get();
    const OpponentController* traffic = trafficIn(e);
    if (!player || !pad || !traffic || !player->body()) return;
    const engine::Vec3 car = player->body()->transform().position();
    const float wanted =
        std::clamp((targetX(*traffic, car) - car.x) * kSteerGain, -kMaxSideways, kMaxSideways);
    engine::PointerEvent drag;
    drag.dragging = true;
    if (player->xPos < wanted - kDeadBand) drag.delta.x = 1.0f;
    if (player->xPos > wanted + kDeadBand) drag.delta.x = -1.0f;
    if (drag.delta.x != 0.0f) pad->OnDrag(drag);
}

int carsOnTheRoad(engine::Engine& e) {
    int n = 0;
    if (const OpponentController* traffic = trafficIn(e))
        for (const auto& slot : traffic->opponents)
            if (const Vehicle* v = slot.get())
                if (const engine::GameObject* b = v->body.get())
                    n += b->transform().position().z > 0.0f ? 1 : 0;
    return n;
}

void BM_RacingFrameWithTraffic(benchmark::State& state) {
    engine::Engine e({.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
    e.prefs().setInt(kPlayerCarNumberKey, kOutclassingVehicle);
    content::registerScenes(e.scenes());
    e.scenes().load(0);
    e.applySceneRequests();
    for (int i = 0; i < 10; ++i) e.runFrame(kFrame);
    UiManager::instance->startButtonPressed();
    // The finish line never comes, so the race runs for as long as the benchmark needs it.
    FinishLine::targetVehicle = std::numeric_limits<int>::max();
    auto frame = [&] {
        steer(e);
        e.runFrame(kFrame);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const int hitsBefore = PlayerHitCounter::playerHitCountInstance->totalHitCounts;
    const std::uint64_t before = app::allocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const std::uint64_t allocations = app::allocationCount() - before;
    const UiManager* flow = UiManager::instance.get();
    if (!flow || flow->isPlayerCarCrashed)
        state.SkipWithError("the car crashed during the benchmark");
    if (!flow || flow->isPlayerReachedFinishLine)
        state.SkipWithError("the race finished during the benchmark");
    if (carsOnTheRoad(e) == 0) state.SkipWithError("no traffic on the road");
    const int hits = PlayerHitCounter::playerHitCountInstance->totalHitCounts - hitsBefore;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["hits"] = hits;
    state.counters["cars_on_road"] = carsOnTheRoad(e);
}
BENCHMARK(BM_RacingFrameWithTraffic);

}  // namespace

BENCHMARK_MAIN();
