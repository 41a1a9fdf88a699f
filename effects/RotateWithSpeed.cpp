#include "effects/RotateWithSpeed.h"

#include "race/OpponentController.h"
#include "race/PauseController.h"

void RotateWithSpeed::onUpdate() {
    if (const PauseController* pause = PauseController::instance.get(); pause && pause->pauseGame)
        return;
    // The y of the world rotation quaternion, read as degrees, is the tuned yaw term.
    const engine::Quat turn =
        engine::eulerToQuat({OpponentController::opponentCurrentSpeed * kDegreesPerSpeed,
                             transform().rotation().y, 0.0f});
    for (engine::Transform* child : transform().children())
        child->rotate(turn, engine::Space::Self);
}
