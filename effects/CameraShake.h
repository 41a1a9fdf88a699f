#pragma once
#include "engine/Engine.h"
#include "engine/tween/Tween.h"

// The gameplay camera: turns to follow the player's car sideways, leans in low and close while
// the touch pad is held, takes short shake requests and owns the blast effect.
//
// The pose is written in physics steps, with the step's length as dt: the car moves in physics
// steps and is drawn ahead by its movement; the camera turns toward where the car's next step
// takes it and is drawn between its own steps, so the two meet in every frame and the camera
// never trembles against the car it follows. Shakes jitter a child object that rests at the
// rig's origin and carries the camera, around the pose; they stop and restart only their own
// jitter, so what moves the camera itself (the crash's pull-back) runs on through them.
class CameraShake : public engine::Component {
public:
    static constexpr float kYawPerUnit = 2.2f;  // degrees of turn per unit of the car's x
    static constexpr float kLeanInRate = 3.0f;  // fraction of the way per second while pressed
    static constexpr float kLeanOutRate = 2.0f;
    static constexpr float kIdleDecay = 0.01f;  // until the first request
    static constexpr float kBoundaryShakeAmount = 0.01f;
    static constexpr float kHitShakeAmount = 0.05f;
    static constexpr float kHitShakeDecay = 0.09f;
    static constexpr float kHitShakeIntensity = 0.09f;
    static constexpr float kBlastSeconds = 1.0f;
    // The fading jitter a shake request sets off: amplitude per unit of `shakeAmount`, and
    // time.
    static constexpr float kJitterPerAmount = 3.0f;
    static constexpr float kJitterTurnPerAmount = 20.0f;  // degrees
    static constexpr float kJitterSeconds = 0.25f;
    static constexpr int kJitterVibrato = 14;

    static inline engine::Ref<CameraShake> instance;

    float tempDecay = 0.09f;
    float tempIntensity = 0.09f;
    float shake_decay = kIdleDecay;
    float shake_intensity = 0;
    engine::Ref<engine::GameObject> perfectBlast;
    // Scene data: the pose while the pad is held, low and close behind the car.
    float targetYvalue = 1.1f;
    float targetZvalue = 14.5f;
    // The child that carries the camera and takes the jitter; none: shakes leave it still.
    engine::Ref<engine::GameObject> jitter;

    // After the red frame of a boundary touch: a light shake.
    void ShakeCameraEffect();
    // When the player strikes a car or a wreck lands: a harder shake.
    void ShakeOnHittingOppCar();
    // Run by the caller: shows the blast for a second of game time.
    engine::Routine PerfectDriftBlast();

    bool isShaking() const { return isShakingCamera; }
    float amount() const { return shakeAmount; }
    const engine::Vec3& origin() const { return originPosition; }

protected:
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

private:
    void requestShake(float amount, float decay, float intensity);
    void startJitter();

    engine::Vec3 originPosition{0.0f};
    engine::Quat originRotation{1, 0, 0, 0};
    float shakeAmount = kBoundaryShakeAmount;
    bool isShakingCamera = false;
    engine::Vec3 startingCameraPosition{0.0f};
    engine::Quat startingCameraRotation{1, 0, 0, 0};
    float actualYValue = 0;
    float actualZvalue = 0;
    engine::Vec3 pos{0.0f};
    engine::Tween jitterMove_;  // the running jitter's two tweens
    engine::Tween jitterTurn_;
};
