#pragma once
#include "engine/Engine.h"

namespace engine {
class Camera;
}

// Keeps a card (a car's hit or keep-off marker) at least a share of the screen's shorter side
// tall however far it is from the camera, each frame before it is drawn: further off it grows
// about its lower edge, so it never sinks into what it floats over. Near, it keeps its own size.
class MinimumScreenSize : public engine::Component {
public:
    float height = 0;        // the card's height in its own units
    float minimumShare = 0;  // of the screen's shorter side

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    const engine::Camera* camera();

    engine::Vec3 restPosition_{0.0f};
    engine::Vec3 restScale_{1.0f};
    engine::Ref<engine::Camera> camera_;
};
