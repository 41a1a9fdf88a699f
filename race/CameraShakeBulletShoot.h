#pragma once
#include "engine/Engine.h"

namespace engine {
class Animator;
}

// Fires the camera's shake clip when the bullet control is pressed.
class CameraShakeBulletShoot : public engine::Component {
public:
    static constexpr const char* kShakeTrigger = "CameraShakeTrigger";

    engine::Ref<engine::Animator> CamerShakeAnimator;

    void ShakeCamera();
};
