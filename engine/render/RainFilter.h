#pragma once
// A full-screen rain look on the camera of the same object: streaks falling across the picture.
// Switched with the component's enabled flag; the backend draws it after the scene.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RainFilter : public Component {
public:
    static constexpr float kDefaultIntensity = 0.6f;
    static constexpr float kDefaultFallSpeed = 1.5f;
    static constexpr float kDefaultSlant = 12.0f;
    static constexpr float kDefaultStreakLength = 0.06f;
    static inline const Vec4 kDefaultColor{0.8f, 0.85f, 0.9f, 0.5f};

    float intensity = kDefaultIntensity;  // 0 none to 1 heavy: how many streaks and how opaque
    float fallSpeed = kDefaultFallSpeed;  // screen heights per second of game time
    float slant = kDefaultSlant;          // degrees from vertical, positive leaning right
    float streakLength = kDefaultStreakLength;  // in screen heights
    Vec4 color = kDefaultColor;  // streak colour; alpha is its opacity at full intensity
};

}  // namespace engine
