#pragma once
#include "engine/Engine.h"

// On the root of every opponent template: once struck, the car flies along a parabola away from
// the player, rolls over, lands, bursts into an explosion and crash boxes, and is sent behind
// the player for the traffic to place again. It runs on game time, also while the race is
// paused.
//
// Each car keeps one explosion and one crash-box burst, made when it starts and shown again at
// every wreck, so a wreck makes no objects during the race; "gone" is hidden.
class RollOn : public engine::Component {
public:
    static constexpr float kThrowSpeedX = 0.2f;
    static constexpr float kThrowSpeedY = 0.1f;
    static constexpr float kRestSpeed = 0.3f;
    static constexpr float kArcHalfSteps = 25.0f;  // the arc peaks this many speed steps out
    static constexpr float kFrameRate = 60.0f;     // speedX is a step per 1/60 s
    static constexpr float kAirborneY = -4.1f;
    static constexpr float kHighY = -2.0f;
    static constexpr float kShadowY = -4.99f;
    static constexpr float kRollPerUnit = 35.0f;  // degrees of roll per unit of sideways travel
    static constexpr float kLandingSpeedX = 0.8f;
    static constexpr float kLandingSpeedY = 0.75f;
    static constexpr float kThudSpeed = 0.09f;
    static constexpr float kMaxShadowScale = 1.5f;
    static constexpr float kBurstLift = 3.0f;
    static constexpr float kBurstImpulse = 1000.0f;
    static constexpr double kBurstSeconds = 4.0;
    static constexpr double kDeactivateDelay = 0.1;
    static constexpr double kCrashCubesLag = 0.3;

    engine::Ref<engine::GameObject> body;  // the visible car, turned in flight
    engine::Ref<engine::GameObject> shadow;
    engine::ObjectTemplate explosion;
    engine::ObjectTemplate crashBoxesPrefab;  // its root carries a rigid body
    engine::Ref<engine::GameObject> exp;
    engine::Ref<engine::GameObject> crashBox;
    engine::Vec3 shadowOrgPosition{0.0f};
    float xOfArrow = 0, yOfArrow = 0;
    float speedX = kRestSpeed;
    float speedY = kRestSpeed;
    float A = 0, B = 0, C = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    int isInAir = 0;
    int bounceCount = 0;
    engine::Vec3 prevPosition{0.0f};
    bool rollFlag = false;
    engine::Vec3 actualAngles{0.0f};

    void rollRight() { throwTo(kThrowSpeedX); }
    void rollLeft() { throwTo(-kThrowSpeedX); }
    // Starts the flight from where the car is.
    void activate();
    // Sends the car behind the player, upright again.
    void DeactiveVehicle();
    // One drift step of the crash-box burst toward the camera.
    void TakeBackCrashCubes();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void throwTo(float sideways) {
        speedX = sideways;
        activate();
    }
    void fly(float dt);
    void wreck();
    double burstAt_ = 0;  // game time the burst was shown
};
