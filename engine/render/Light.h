#pragma once
// A light. Directional lights shine along the object's +z; point and spot lights sit at its
// position, spot lights shining along +z. Switching a light off is disabling the component;
// enabled and on an active object, it is listed in Rendering.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    static constexpr float kDefaultRange = 10.0f;
    static constexpr float kDefaultSpotAngle = 30.0f;

    Light() = default;
    explicit Light(LightType t, const Vec4& c = Vec4(1.0f), float i = 1.0f)
        : type(t), color(c), intensity(i) {}

    LightType type = LightType::Directional;
    Vec4 color{1.0f};
    float intensity = 1.0f;
    float range = kDefaultRange;  // point and spot: the light fades to nothing at this distance
    float spotAngle = kDefaultSpotAngle;  // spot: full cone angle in degrees

    Vec3 direction() const;  // world direction the light travels
    Vec4 radiance() const { return Vec4(Vec3(color) * intensity, 1.0f); }

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
