/*
 * Lays two road segments end to end and moves both back by the same distance on each physics step
 * that isn't paused. A segment that has passed by its whole length is set down behind the other
 * one. The lengths come from the segments' box colliders and are measured once, at creation.
 */
#include "race/RoadsController.h"

#include "engine/physics/BoxCollider.h"
#include "race/PauseController.h"
#include "race/Strings.h"

engine::Bounds RoadsController::collisionBounds(engine::GameObject& segment) {
    const auto* volume = segment.getComponentInChildren<engine::BoxCollider>(true);
    return volume ? volume->bounds() : engine::Bounds{};
}

void RoadsController::onCreate() {
    instance = this;
    engine::Engine& e = engine();
    engine::GameObject& first = e.instantiate(firstRoadPrefab, kStartPosition);
    first.transform().setPosition(kStartPosition);
    first.tag = Strings::ROAD_TAG;
    firstRoad = &first;
    firstRoadBounds = collisionBounds(first);

    engine::GameObject& second = e.instantiate(secondRoadPrefab, kStartPosition);
    const engine::Vec3 p1 = first.transform().position();
    // The second segment starts where the first ends: with a first length of 100 it stands at z 2
    // + 100 = 102.
    second.transform().setPosition({p1.x, p1.y, p1.z + firstRoadBounds.size().z});
    second.tag = Strings::ROAD_TAG;
    secondRoad = &second;
    secondRoadBounds = collisionBounds(second);

    actualCurrSpeed = kCreationSpeed;
    minVelocity = kMinVelocity;
    roadSpeed = kRoadSpeed;
}

void RoadsController::onPhysicsStep() {
    const PauseController* pause = PauseController::instance.get();
    if (pause && pause->pauseRoad) return;
    // With the default values this is 0.085 + 0.55 = 0.635, so the creation speed of 1.1 lasts
    // only until the first step that isn't paused.
    actualCurrSpeed = minVelocity + roadSpeed;
    roadCurrentSpeed = distancePerStep(actualCurrSpeed, engine().time().fixedDeltaTime);
    if (firstRoad && secondRoad) MoveRoads();
}

void RoadsController::MoveRoads() {
    engine::Transform& a = firstRoad->transform();
    engine::Transform& b = secondRoad->transform();
    const float l1 = firstRoadBounds.size().z;
    const float l2 = secondRoadBounds.size().z;
    a.setPosition(a.position() - engine::Vec3(0, 0, roadCurrentSpeed));
    b.setPosition(b.position() - engine::Vec3(0, 0, roadCurrentSpeed));
    // With lengths 100 and 80, a first segment at z -100.5 has the second at -0.5 and moves to
    // -0.5 + 80 = 79.5. Placing it from its neighbour, not by a fixed jump, keeps rounding from
    // opening a gap.
    if (a.position().z < -l1) {
        const engine::Vec3 p2 = b.position();
        a.setPosition({p2.x, p2.y, p2.z + l2});
    }
    if (b.position().z < -l2) {
        const engine::Vec3 p1 = a.position();
        b.setPosition({p1.x, p1.y, p1.z + l1});
    }
}
