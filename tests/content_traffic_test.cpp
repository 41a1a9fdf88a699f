// The traffic's templates as the race needs them, and the race they make in the game's scene.
#include <gtest/gtest.h>

#include "content/SceneList.h"
#include "content/scenes/Templates.h"
#include "content/textures/EmojiTextures.h"
#include "effects/EmojiManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "flow/UiManager.h"
#include "race/CarType.h"
#include "race/Links.h"
#include "race/OpponentController.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/PlayerHitCounter.h"
#include "race/RollOn.h"
#include "race/Vehicle.h"

namespace {

// World height of the road surface, in the same units as the positions below.
constexpr float kRoadTop = -4.9f;

TEST(TrafficContent, EveryTrafficCarRidesOnTheRoadAndCanBeWrecked) {
    engine::Engine e({.seed = 1, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
    for (const engine::ObjectTemplate& t : content::vehicleRoster()) {
        SCOPED_TRACE(t.name);
        // The root is placed at the ride height, not on the road, so the body's own offset has to
        // bring the wheels down to kRoadTop.
        engine::GameObject& car = e.instantiate(t, {0.0f, OpponentController::kRideHeight, 50.0f});
        const Links* links = car.getComponent<Links>();
        ASSERT_NE(links, nullptr);
        ASSERT_NE(car.getComponent<CarType>(), nullptr);
        // A null result ends the test here, because the length check below dereferences both this
        // renderer and the collider.
        const auto* body = links->actualBody->getComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(links->hitOrNot.get(), nullptr);
        const auto* volume = car.getComponent<engine::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        // Compares lengths along z, the driving direction: a trigger more than 0.05 longer or
        // shorter than the visible body fails.
        EXPECT_NEAR(volume->bounds().size().z, body->bounds().size().z, 0.05f);
        const RollOn* roll = car.getComponent<RollOn>();
        ASSERT_NE(roll, nullptr);
        // These are asserted together because the lines below dereference the body and instantiate
        // the crash boxes.
        ASSERT_TRUE(roll->body.get() && roll->shadow.get() && roll->explosion &&
                    roll->crashBoxesPrefab);
        // The model's frame has the ground at y 0.
        EXPECT_NEAR(roll->body->transform().position().y, kRoadTop, 1e-4f)
            << "the wheels stand on the road";
        // The boxes are a separate template that the car only refers to, so they are instantiated
        // here to look for the rigidbody on their root.
        engine::GameObject& boxes = e.instantiate(roll->crashBoxesPrefab);
        EXPECT_NE(boxes.getComponent<engine::Rigidbody>(), nullptr);
    }
}

TEST(TrafficContent, AStartedRaceFillsTheRoadWithMarkedTrafficAndAHitScores) {
    engine::Engine e({.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds});
    content::registerScenes(e.scenes());
    e.scenes().load(0);
    // Loading is a request; applying it here puts the scene in place before the first frame runs.
    e.applySceneRequests();
    for (int i = 0; i < 10; ++i) e.runFrame(1.0 / 60.0);
    UiManager::instance->startButtonPressed();
    // 60 frames of 1/60 s give the race one second to put traffic on the road.
    for (int i = 0; i < 60; ++i) e.runFrame(1.0 / 60.0);
    const auto& traffic = *e.find("GameManager")->getComponent<OpponentController>();
    // Without this, an empty road would pass, as the loop below would check nothing.
    ASSERT_FALSE(traffic.opponents.empty());
    for (const auto& slot : traffic.opponents) {
        const engine::GameObject& body = *slot->body.get();
        // Traffic has to be ahead of where the player starts, which is towards larger z.
        EXPECT_GT(body.transform().position().z, PlayerController::kSpawnPosition.z);
        const auto* marker = body.getComponent<Links>()->hitOrNot.get();
        // Compares which texture the marker uses with the slot's own flag, so a marker that
        // disagrees with isHittable fails whichever way it is wrong.
        EXPECT_EQ(marker->sharedMaterial()->mainTexture,
                  slot->isHittable ? traffic.hit : traffic.dontHit);
    }
    // Ties the counter's limit to the number of emoji, so changing one without the other fails
    // here.
    EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->MAX_HIT, content::kEmojiCount);
}

}  // namespace
