#include "race/OpponentController.h"

#include "race/PauseController.h"

void OpponentController::onPhysicsStep() {
    const PauseController* pause = PauseController::instance.get();
    if (pause && pause->pauseOpponentCar) return;
    actualCurrSpeed = minVelocity + opponentSpeed;
    opponentCurrentSpeed = distancePerStep(actualCurrSpeed, engine().time().fixedDeltaTime);
}
