/*
 * Eases the wheel's y angle toward the car's sideways step, or toward 0 without a car.
 */
#include "effects/TurnTyres.h"

#include <algorithm>

#include "race/PlayerController.h"

void TurnTyres::onLateUpdate() {
    const PlayerController* car = PlayerController::instance.get();
    const float xPos = car ? car->xPos : 0.0f;
    // From 1/60 s upward f is 1 and the wheel takes its target at once.
    const float f = std::clamp(engine().time().deltaTime * kEaseRate, 0.0f, 1.0f);
    zValue = std::clamp(glm::mix(zValue, xPos * kStepToAngle, f), -kMaxAngle, kMaxAngle);
    const engine::Vec3 a = transform().localEulerAngles();
    transform().setLocalEulerAngles({a.x, zValue, a.z});
}
