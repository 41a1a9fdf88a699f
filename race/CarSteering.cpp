/*
 * Moves an on-screen mark up and down to mirror the car's sideways position. The mark's height at
 * start is its rest point. Each frame a new target is worked out from the car's x and the mark
 * eases towards it, except while the road is paused or after the finish.
 */
#include "race/CarSteering.h"

#include "engine/ui/RectTransform.h"
#include "race/GameManager.h"
#include "race/PauseController.h"
#include "race/PlayerController.h"

void CarSteering::onStart() {
    playerController = gameObject().getComponent<PlayerController>();
    if (engine::RectTransform* mark = carSteeringBrickTransform.get())
        ropeXvalue = mark->transform().localPosition.y;
}

void CarSteering::onUpdate() {
    const PauseController* pause = PauseController::instance.get();
    const GameManager* game = GameManager::instance.get();
    if ((pause && pause->pauseRoad) || (game && game->isPlayerReachedFinishLine)) return;
    engine::RectTransform* mark = carSteeringBrickTransform.get();
    const PlayerController* player = playerController.get();
    const engine::GameObject* car = player ? player->body() : nullptr;
    if (!mark || !car) return;
    const float dt = engine().time().deltaTime;
    engine::Vec3& p = mark->transform().localPosition;
    // With brickSpeed at 4, a car at x = 1.5 gives 4 * -0.75 = -3, so the mark aims 3 units below
    // its rest point.
    const float target = ropeXvalue + brickSpeed * (-0.5f * car->transform().position().x);
    // The clamp prevents overshoot: at a rate of 60, a frame of 1/60 s or longer lands exactly on
    // the target.
    p.y = glm::mix(p.y, target, glm::clamp(dt * kFollowRate, 0.0f, 1.0f));
}
