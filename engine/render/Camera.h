#pragma once
// A perspective camera looking along its object's +z. View space keeps the world's handedness:
// +x right, +y up, +z ahead (left-handed). The projection maps view space to GL clip space
// (x, y, z in [-1, 1] after the divide, z = -1 at the near plane), with +x drawn to the right
// and +y up, so the backend needs no flip. Filter components (RainFilter, FocusBlurFilter) sit
// on the same object. Enabled and on an active object, it is listed in Rendering.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class CameraClear {
    Sky,         // the sky material of RenderSettings; the clear colour when there is none
    SolidColor,  // the clear colour
    DepthOnly,   // keeps what cameras of lower depth drew
};

class Camera : public Component {
public:
    static constexpr float kDefaultFieldOfView = 60.0f;
    static constexpr float kDefaultNear = 0.3f;
    static constexpr float kDefaultFar = 1000.0f;
    static inline const Vec4 kDefaultClearColor{0.19f, 0.3f, 0.47f, 1.0f};

    float fieldOfView = kDefaultFieldOfView;  // vertical, degrees
    float nearClip = kDefaultNear;
    float farClip = kDefaultFar;
    Vec4 clearColor = kDefaultClearColor;
    CameraClear clear = CameraClear::Sky;
    float depth = 0.0f;  // cameras draw in increasing depth

    // World to view space (the object's scale is ignored).
    Mat4 viewMatrix() const;
    // View to clip space for a screen of this width / height.
    Mat4 projectionMatrix(float aspect) const;
    // A world point in viewport units: x 0 at the left edge to 1 at the right, y 0 at the bottom
    // to 1 at the top, z its distance ahead of the camera (negative: behind it).
    Vec3 worldToViewport(const Vec3& world, float aspect) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
