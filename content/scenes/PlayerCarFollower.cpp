/*
 * Moves its own object to the player car's place on each physics step, and leaves it alone while
 * no car body exists.
 */
#include "content/scenes/PlayerCarFollower.h"

#include "race/PlayerController.h"

void PlayerCarFollower::onCreate() {
    if (rideAlong) follow();
}

void PlayerCarFollower::onPhysicsStep() {
    follow();
}

void PlayerCarFollower::follow() {
    const PlayerController* player = PlayerController::instance.get();
    const engine::GameObject* body = player ? player->body() : nullptr;
    if (!body) return;
    engine::Transform& t = transform();
    const engine::Transform& car = body->transform();
    if (rideAlong) {
        t.setPosition(car.position());
        t.setRotation(car.rotation());
        return;
    }
    // Without rideAlong, the object keeps its own height and rotation.
    t.setPosition({car.position().x, t.position().y, car.position().z});
}
