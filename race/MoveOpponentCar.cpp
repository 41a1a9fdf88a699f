/*
 * Moves an opponent body along z relative to the traffic's drift, one shift per physics step.
 * After the finish, cars that were not hit are handed to a tween instead, and a paused opponent
 * does neither.
 */
#include "race/MoveOpponentCar.h"

#include "engine/tween/Tweens.h"
#include "race/GameManager.h"
#include "race/OpponentController.h"
#include "race/PauseController.h"
#include "race/Vehicle.h"

void MoveOpponentCar::onStart() {
    // This component sits on the body, while the Vehicle record sits on the slot above it.
    opponent = gameObject().getComponentInParent<Vehicle>();
}

void MoveOpponentCar::onPhysicsStep() {
    const PauseController* pause = PauseController::instance.get();
    if (pause && pause->pauseOpponentCar) return;
    const Vehicle* v = opponent.get();
    engine::Transform& t = transform();
    const GameManager* game = GameManager::instance.get();
    if (game && game->isPlayerReachedFinishLine) {
        if (v && v->isHitted) return;
        // Started anew every step; the new move replaces the last, so the car keeps pulling away.
        engine().system<engine::Tweens>().moveAxisTo(
            gameObject(), engine::Axis::Z, t.position().z + kPullAwayDistance, kPullAwaySeconds);
        return;
    }
    const float speed = v ? v->speed : 0.0f;
    engine::Vec3 p = t.position();
    // Both terms are distances per step, so no time factor is needed. A speed of 0.2 against a
    // drift of 0.5 moves the car back 0.3.
    p.z += speed - OpponentController::opponentCurrentSpeed;
    t.setPosition(p);
}
