#pragma once
// A depth-of-field look on the camera of the same object: sharp around the focus distance,
// blurred nearer and farther. Switched with the component's enabled flag; the backend draws it
// after the scene.
#include "engine/Component.h"

namespace engine {

class FocusBlurFilter : public Component {
public:
    static constexpr float kDefaultFocusDistance = 10.0f;
    static constexpr float kDefaultFocusRange = 6.0f;
    static constexpr float kDefaultStrength = 4.0f;

    float focusDistance = kDefaultFocusDistance;  // world units ahead of the camera
    float focusRange = kDefaultFocusRange;        // depth of the sharp band around it
    float strength = kDefaultStrength;  // largest blur radius, in pixels of a 1920-high screen
};

}  // namespace engine
