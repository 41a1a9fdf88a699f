// The traffic's templates as the race needs them, and the race they make in the game's scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/SceneList.h"
#include "content/scenes/Templates.h"
#include "content/textures/EmojiTextures.h"
#include "effects/EmojiManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"
#include "race/CarType.h"
#include "race/HitVolumes.h"
#include "race/Links.h"
#include "race/OpponentController.h"
#include "race/PauseController.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/PlayerHitCounter.h"
#include "race/RollOn.h"
#include "race/ScoreManager.h"
#include "race/Strings.h"
#include "race/Vehicle.h"

namespace {

// World height of the road surface, in the same units as the positions below.
constexpr float kRoadTop = -4.9f;

TEST(TrafficContent, EveryTrafficCarRidesOnTheRoadAndCanBeWrecked) {
    engine::Engine e({.seed = 1, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
    for (const engine::ObjectTemplate& t : content::vehicleRoster()) {
        SCOPED_TRACE(t.name);
        engine::GameObject& car = e.instantiate(t, {0.0f, OpponentController::kRideHeight, 50.0f});
        const Links* links = car.getComponent<Links>();
        ASSERT_NE(links, nullptr);
        ASSERT_NE(car.getComponent<CarType>(), nullptr);
        const auto* body = links->actualBody->getComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(links->hitOrNot.get(), nullptr);
        const auto* volume = car.getComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        // A fresh car may be rammed: its volume is all of it. Marked to be kept off, it takes
        // one a little inside its body, so cars touch by it only where their bodies overlap.
        HitVolumes* volumes = car.getComponent<HitVolumes>();
        ASSERT_NE(volumes, nullptr);
        EXPECT_EQ(volume->size, volumes->ram.size());
        const engine::Bounds drawn = body->bounds();
        const engine::Bounds whole = volume->bounds();
        volumes->fit(false);
        const engine::Bounds inside = volume->bounds();
        for (const int axis : {0, 2}) {
            SCOPED_TRACE("axis " + std::to_string(axis));
            EXPECT_LE(whole.min()[axis], drawn.min()[axis] + 1e-4f);
            EXPECT_GE(whole.max()[axis], drawn.max()[axis] - 1e-4f);
            EXPECT_GT(inside.min()[axis], drawn.min()[axis]);
            EXPECT_LT(inside.max()[axis], drawn.max()[axis]);
            EXPECT_LT(drawn.size()[axis] - inside.size()[axis], 0.4f);
        }
        const RollOn* roll = car.getComponent<RollOn>();
        ASSERT_NE(roll, nullptr);
        ASSERT_TRUE(roll->body.get() && roll->shadow.get() && roll->explosion &&
                    roll->crashBoxesPrefab);
        // The model's frame has the ground at y 0.
        EXPECT_NEAR(roll->body->transform().position().y, kRoadTop, 1e-4f)
            << "the wheels stand on the road";
        engine::GameObject& boxes = e.instantiate(roll->crashBoxesPrefab);
        EXPECT_NE(boxes.getComponent<engine::Rigidbody>(), nullptr);
    }
}

// The game's own scene with a race under way, its traffic held still and parked behind the
// camera, and the player's car in the middle of the road: a test moves the cars itself.
struct HeldRace {
    engine::Engine e{{.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds}};

    HeldRace() {
        content::registerScenes(e.scenes());
        e.scenes().load(0);
        e.applySceneRequests();
        run(10);
        UiManager::instance->startButtonPressed();
        run(60);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) e.runFrame(1.0 / 60.0);
    }
    OpponentController& traffic() {
        return *e.find("GameManager")->getComponent<OpponentController>();
    }
    engine::GameObject& car() { return *PlayerController::instance->body(); }
    void holdTraffic() {
        PauseController::instance->pauseOpponentCar = true;
        for (const auto& slot : traffic().opponents)
            slot->body->transform().setPosition(
                {0.0f, OpponentController::kRideHeight, OpponentController::kParkedZ});
        const engine::Vec3 at = car().transform().position();
        car().transform().setPosition({0.0f, at.y, at.z});
    }
    Vehicle* firstCar(bool hittable) {
        for (const auto& slot : traffic().opponents)
            if (slot->isHittable == hittable) return slot.get();
        return nullptr;
    }
    // Drives `v` past the player's car, `dx` to its side, from 8 ahead to 8 behind, until the
    // run crashes or the car is rammed; tells how far ahead of the player's car it was at a
    // crash.
    std::optional<float> pass(Vehicle& v, float dx) {
        const engine::Vec3 at = car().transform().position();
        for (float dz = 8.0f; dz > -8.0f; dz -= 0.1f) {
            v.body->transform().setPosition(
                {at.x + dx, OpponentController::kRideHeight, at.z + dz});
            run(1);
            if (UiManager::instance->isPlayerCarCrashed) return dz;
            if (v.isHitted) break;
        }
        return std::nullopt;
    }
};

// How far a car's side stands out from its middle: its wheels stand proud of the body, the
// widest points along it (the mirrors, small nubs on the body, aside).
float sideOf(const engine::GameObject& car) {
    std::vector<engine::MeshRenderer*> renderers;
    car.getComponentsInChildren(renderers);
    const float middle = car.transform().position().x;
    float side = 0.0f;
    for (const engine::MeshRenderer* r : renderers) {
        const std::string& name = r->gameObject().name;
        if (name.find("Wheel") == std::string::npos && name.find("Tyre") == std::string::npos)
            continue;
        const engine::Bounds b = r->bounds();
        side = std::max({side, b.max().x - middle, middle - b.min().x});
    }
    return side;
}

float halfLengthOf(const engine::GameObject& car) {
    return car.getComponent<Links>()
        ->actualBody->getComponent<engine::MeshRenderer>()
        ->bounds()
        .extents.z;
}

// A forbidden car passing beside the player's car: a gap that shows between them never ends the
// run, and tyres that brush past each other are let off; bodies over each other crash it, and
// only once they are side by side along the road too.
TEST(TrafficContent, AForbiddenCarPassingWithAGapNeverCrashesAndBodiesOverlappingAlwaysDo) {
    struct Case {
        const char* name;
        float gap;  // between the two cars' sides; below 0 they overlap
        bool crashes;
    };
    const Case cases[] = {
        {"a clear gap", 0.3f, false},         {"a hair's breadth", 0.04f, false},
        {"tyres touching", 0.0f, false},      {"tyres brushing past", -0.1f, false},
        {"sides overlapping", -0.4f, true},   {"half a car over", -1.0f, true},
        {"nose into the tail", -10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldRace race;
        race.holdTraffic();
        Vehicle* forbidden = race.firstCar(false);
        ASSERT_NE(forbidden, nullptr);
        const float sides = sideOf(race.car()) + sideOf(*forbidden->body);
        ASSERT_GT(sides, 1.5f);
        const float dx = std::max(sides + c.gap, 0.0f);
        const std::optional<float> crashedAt = race.pass(*forbidden, dx);
        EXPECT_EQ(crashedAt.has_value(), c.crashes) << "dx " << dx;
        if (crashedAt) {
            EXPECT_LT(std::abs(*crashedAt),
                      halfLengthOf(race.car()) + halfLengthOf(*forbidden->body))
                << "the bodies meet along the road too";
        }
    }
}

TEST(TrafficContent, AStartedRaceFillsTheRoadWithMarkedTrafficAndAHitScores) {
    HeldRace race;
    const auto& traffic = race.traffic();
    ASSERT_FALSE(traffic.opponents.empty());
    for (const auto& slot : traffic.opponents) {
        const engine::GameObject& body = *slot->body.get();
        EXPECT_GT(body.transform().position().z, PlayerController::kSpawnPosition.z);
        const auto* marker = body.getComponent<Links>()->hitOrNot.get();
        EXPECT_EQ(marker->sharedMaterial()->mainTexture,
                  slot->isHittable ? traffic.hit : traffic.dontHit);
    }
    EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->MAX_HIT, content::kEmojiCount);

    // A car to ram, brought to the player's car a little off its middle: the hit scores, the
    // car is thrown away from the player's side and its marker goes.
    race.holdTraffic();
    Vehicle* target = race.firstCar(true);
    ASSERT_NE(target, nullptr);
    const int scoreBefore = ScoreManager::instance->totalScore;
    EXPECT_FALSE(race.pass(*target, 0.5f).has_value()) << "a car to ram crashes nothing";
    const PlayerHitCounter& hits = *PlayerHitCounter::playerHitCountInstance;
    EXPECT_EQ(hits.totalHitCounts, 1);
    EXPECT_EQ(hits.playerHitCounts, 1);
    EXPECT_GT(ScoreManager::instance->totalScore, scoreBefore);
    EXPECT_TRUE(target->isHitted);
    EXPECT_TRUE(target->body->getComponent<RollOn>()->rollFlag) << "thrown";
    EXPECT_GT(target->body->getComponent<RollOn>()->speedX, 0.0f) << "away from the player";
    EXPECT_FALSE(target->body->getComponent<Links>()->hitOrNot->gameObject().activeSelf());
}

// However far down the road a car is, and on a tall phone, a small one or a landscape screen,
// its mark stays big enough to read at a glance, and floats over the roof.
TEST(TrafficContent, AMarkKeepsAReadableSizeOnScreenHoweverFarItsCar) {
    constexpr float kReadableShare = 0.025f;  // of the screen's shorter side
    HeldRace race;
    race.holdTraffic();
    Vehicle* car = race.firstCar(true);
    ASSERT_NE(car, nullptr);
    const engine::Camera& camera =
        *race.e.findWithTag(Strings::cameraTag)->getComponentInChildren<engine::Camera>();
    const auto& marker = *car->body->getComponent<Links>()->hitOrNot;
    const auto& body =
        *car->body->getComponent<Links>()->actualBody->getComponent<engine::MeshRenderer>();
    for (const engine::Vec2 screen :
         {engine::Vec2(540, 960), engine::Vec2(1080, 2340), engine::Vec2(1280, 720)}) {
        race.e.system<engine::UiSystem>().setScreenSize(screen);
        for (const float z : {40.0f, 100.0f, 180.0f}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)) + ", z " +
                         std::to_string(static_cast<int>(z)));
            car->body->transform().setPosition({0.0f, OpponentController::kRideHeight, z});
            race.run(1);
            const engine::Bounds b = marker.bounds();
            const float aspect = screen.x / screen.y;
            const float pixels =
                (camera.worldToViewport({b.center.x, b.max().y, b.center.z}, aspect).y -
                 camera.worldToViewport({b.center.x, b.min().y, b.center.z}, aspect).y) *
                screen.y;
            EXPECT_GE(pixels, kReadableShare * std::min(screen.x, screen.y));
            EXPECT_GT(b.min().y, body.bounds().max().y) << "over the roof";
        }
    }
}

}  // namespace
