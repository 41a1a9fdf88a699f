#pragma once
#include "engine/Engine.h"

// Spins a wheel by a fixed angle every frame about its own axle: +x, or -z for wheels modelled
// with the axle along z.
class RotateTyres : public engine::Component {
public:
    static constexpr float kDefaultSpeed = 20.0f;

    float _speed = kDefaultSpeed;  // degrees per frame
    bool z_axis_rotate = false;

protected:
    void onUpdate() override;
};
