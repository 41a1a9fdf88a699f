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

    engine::Ref<engine::Animation> anim;
    engine::AnimationState* leanLeft = nullptr;  // owned by `anim`
    engine::AnimationState* leanRight = nullptr;
    float inputSteer = 0;
    float initialAnimSpeed = kRidingSpeed;
    bool leftRightAnimation = false;

protected:
    void onStart() override;
    void onUpdate() override;
};
