/*
 * Derives view and projection from the transform and lens fields at each call, caching nothing,
 * and lists the camera with Rendering while it is enabled.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/render/Rendering.h"

namespace engine {

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // The left-handed projection looks down +z, which is where our view space looks.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Vec3 Camera::worldToViewport(const Vec3& world, float aspect) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix(aspect) * view;
    // w equals the view z here, so it is zero in the camera's own plane. Behind the camera it is
    // negative and mirrors x and y: check z first.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

void Camera::onEnable() {
    gameObject().engine().system<Rendering>().add(*this);
}

void Camera::onDisable() {
    gameObject().engine().system<Rendering>().remove(*this);
}

}  // namespace engine
