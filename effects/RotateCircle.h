#pragma once
#include "engine/Engine.h"

namespace engine {
class RectTransform;
}

// Spins an interface element clockwise at a steady 60 degrees per game second: the loading
// indicator.
class RotateCircle : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = -60.0f;

    engine::Ref<engine::RectTransform> _rect;

protected:
    void onStart() override;
    void onUpdate() override;
};
