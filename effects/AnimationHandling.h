#pragma once
#include "engine/Engine.h"

namespace engine {
class Animation;
class AnimationState;
}  // namespace engine

// Leans the car body with the player's steering and keeps its riding bob going: the clips
// "LEFT" and "RIGHT" are added on top of "RIDING" and scrubbed by the sideways step, so the
// lean follows the stick instead of playing on its own.
class AnimationHandling : public engine::Component {
public:
    static constexpr int kLeanLayer = 10;
    static constexpr float kSteerToLean = 6.0f;  // sideways step to normalized lean time
    static constexpr float kRidingSpeed = 0.7f;

    // The lean reads only anim, the two lean states, inputSteer, initialAnimSpeed and
    // leftRightAnimation; the other tuning values are the scene's, set at start for it.
    engine::Ref<engine::Animation> anim;
    engine::AnimationState* leanLeft = nullptr;  // owned by `anim`
    engine::AnimationState* leanRight = nullptr;
    float forwardSteer = 0;
    float inputSteer = 0;
    float duration = 0;
    float forwardAnimTime = 0;
    float backwardAnimTime = 0;
    float forwardAnimValue = 0;
    float backwardAnimValue = 0;
    float animationSpeed = 0;
    int dir = 0;
    float initialAnimSpeed = kRidingSpeed;
    float MAX_ANIMATION_SPEED = 0;
    float accel = 0;
    float timeAccel = 0;
    bool leftRightAnimation = false;
    bool ridingAnimation = true;

protected:
    void onStart() override;
    void onUpdate() override;
};
