#include "content/scenes/PlayerCarFollower.h"

#include "race/PlayerController.h"

void PlayerCarFollower::onPhysicsStep() {
    const PlayerController* player = PlayerController::instance.get();
    const engine::GameObject* body = player ? player->body() : nullptr;
    if (!body) return;
    engine::Transform& t = transform();
    const engine::Vec3 p = t.position();
    const engine::Vec3 car = body->transform().position();
    t.setPosition({car.x, p.y, car.z});
}
