/*
 * Eases the picture's z angle toward the car's sideways step, or toward 0 without a car.
 */
#include "effects/SteeringEffect.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "race/PlayerController.h"

void SteeringEffect::onStart() {
    rt = gameObject().getComponent<engine::RectTransform>();
}

void SteeringEffect::onLateUpdate() {
    engine::RectTransform* r = rt.get();
    if (!r) return;
    const PlayerController* car = PlayerController::instance.get();
    const float xPos = car ? car->xPos : 0.0f;
    const float f = std::clamp(engine().time().deltaTime * kEaseRate, 0.0f, 1.0f);
    // With a step of 0.5 the target is -30 degrees; a frame of 0.02 s gives f = 0.4, so the angle
    // goes from 0 to -12.
    zValue = std::clamp(glm::mix(zValue, xPos * kStepToAngle, f), -kMaxAngle, kMaxAngle);
    const engine::Vec3 a = r->transform().localEulerAngles();
    r->transform().setLocalEulerAngles({a.x, a.y, zValue});
}
