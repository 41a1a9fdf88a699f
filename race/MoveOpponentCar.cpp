#include "race/MoveOpponentCar.h"

#include "engine/tween/Tweens.h"
#include "race/GameManager.h"
#include "race/OpponentController.h"
#include "race/PauseController.h"
#include "race/PlayerController.h"
#include "race/Vehicle.h"

namespace {
bool pastByThePlayer(float z) {
    const PlayerController* player = PlayerController::instance.get();
    const engine::GameObject* car = player ? player->body() : nullptr;
    return car && z < car->transform().position().z;
}
}  // namespace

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
        // A car the player has already passed falls back as before: pulling away, it would
        // drive through the player's car rolling on over the line.
        if (!pastByThePlayer(t.position().z)) {
            // Started anew every step; the new move replaces the last, so it keeps pulling away.
            engine().system<engine::Tweens>().moveAxisTo(gameObject(), engine::Axis::Z,
                                                         t.position().z + kPullAwayDistance,
                                                         kPullAwaySeconds);
            return;
        }
    }
    const float speed = v ? v->speed : 0.0f;
    engine::Vec3 p = t.position();
    p.z += speed - OpponentController::opponentCurrentSpeed;
    t.setPosition(p);
}
