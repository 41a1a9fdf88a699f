#include "effects/CameraShake.h"

#include "engine/tween/Tweens.h"
#include "flow/PlayerSettings.h"
#include "race/PlayerController.h"
#include "race/Touchpad.h"

void CameraShake::onStart() {
    const engine::Transform& t = transform();
    actualYValue = t.localPosition.y;
    actualZvalue = t.localPosition.z;
    instance = this;
    if (engine::GameObject* blast = perfectBlast.get()) blast->setActive(false);
    shakeAmount = kBoundaryShakeAmount;
    tempDecay = kHitShakeDecay;
    tempIntensity = kHitShakeIntensity;
    shake_decay = kIdleDecay;
    shake_intensity = 0;
    isShakingCamera = false;
    startingCameraPosition = t.position();
    startingCameraRotation = t.rotation();
}

void CameraShake::onUpdate() {
    if (shake_intensity > 0) {
        shake_intensity -= shake_decay;
        isShakingCamera = true;
    } else {
        isShakingCamera = false;
    }
}

void CameraShake::onPhysicsStep() {
    engine::Transform& t = transform();
    // The car is drawn ahead, where its next step takes it (see PlayerController::onLateUpdate):
    // the camera aims there too, and drawn between its own steps it turns with the drawn car.
    float carX = 0;
    if (const PlayerController* player = PlayerController::instance.get())
        if (const engine::GameObject* body = player->body())
            carX = body->transform().position().x + player->nextStepMove();
    // The starting rotation's raw x component, read as degrees.
    const engine::Vec3 angles = t.localEulerAngles();
    t.setLocalEulerAngles({angles.x, startingCameraRotation.x + kYawPerUnit * carX, angles.z});

    const float dt = engine().time().fixedDeltaTime;
    const Touchpad* pad = Touchpad::instance.get();
    if (pad && pad->isPressed) {
        const float f = glm::clamp(dt * kLeanInRate, 0.0f, 1.0f);
        pos.y = glm::mix(t.position().y, targetYvalue, f);
        pos.z = glm::mix(t.position().z, targetZvalue, f);
    } else {
        const float f = glm::clamp(dt * kLeanOutRate, 0.0f, 1.0f);
        pos.y = glm::mix(t.localPosition.y, actualYValue, f);
        pos.z = glm::mix(t.localPosition.z, actualZvalue, f);
    }
    pos.x = 0;
    t.localPosition = pos;
}

void CameraShake::requestShake(float amount, float decay, float intensity) {
    shakeAmount = amount;
    originPosition = transform().position();
    originRotation = transform().rotation();
    shake_decay = decay;
    shake_intensity = intensity;
    startJitter();
}

void CameraShake::startJitter() {
    engine::GameObject* j = jitter.get();
    if (!j || playerSettings().reduceMotion) return;
    // A jitter still running would become the new one's rest: it ends and the holder goes back
    // to rest first. Other tweens go on.
    jitterMove_.kill();
    jitterTurn_.kill();
    j->transform().localPosition = engine::Vec3(0.0f);
    j->transform().localRotation = engine::Quat(1, 0, 0, 0);
    auto& tweens = engine().system<engine::Tweens>();
    jitterMove_ = tweens.shakePosition(
        *j, kJitterSeconds, engine::Vec3(shakeAmount * kJitterPerAmount), kJitterVibrato);
    jitterTurn_ = tweens.shakeRotation(*j, kJitterSeconds,
                                       {0, 0, shakeAmount * kJitterTurnPerAmount}, kJitterVibrato);
}

void CameraShake::ShakeCameraEffect() {
    requestShake(kBoundaryShakeAmount, tempDecay, tempIntensity);
}

void CameraShake::ShakeOnHittingOppCar() {
    requestShake(kHitShakeAmount, kHitShakeDecay, kHitShakeIntensity);
}

engine::Routine CameraShake::PerfectDriftBlast() {
    // The routine runs on its caller, so it holds the effect, not this component.
    const engine::Ref<engine::GameObject> blast = perfectBlast;
    if (playerSettings().reduceMotion) co_return;
    if (engine::GameObject* b = blast.get()) b->setActive(true);
    co_await engine::waitSeconds(kBlastSeconds);
    if (engine::GameObject* b = blast.get()) b->setActive(false);
}
