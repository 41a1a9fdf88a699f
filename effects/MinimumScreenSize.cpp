#include "effects/MinimumScreenSize.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "race/Strings.h"

void MinimumScreenSize::onStart() {
    restPosition_ = transform().localPosition;
    restScale_ = transform().localScale;
}

const engine::Camera* MinimumScreenSize::camera() {
    if (!camera_.get())
        if (const engine::GameObject* eye = engine().findWithTag(Strings::cameraTag))
            camera_ = eye->getComponentInChildren<engine::Camera>();
    return camera_.get();
}

void MinimumScreenSize::onLateUpdate() {
    const engine::Camera* eye = camera();
    const engine::Vec2 screen = engine().system<engine::UiSystem>().screenSize();
    engine::Transform& t = transform();
    const engine::Transform* parent = t.parent();
    if (!eye || !parent || screen.x <= 0.0f || screen.y <= 0.0f) return;
    // Where the card stands at its own size, and how tall it is there in the world.
    const engine::Vec3 at = parent->worldMatrix() * engine::Vec4(restPosition_, 1.0f);
    const float worldHeight = height * restScale_.y * parent->lossyScale().y;
    const float ahead = eye->worldToViewport(at, screen.x / screen.y).z;
    if (ahead <= eye->nearClip || worldHeight <= 0.0f) return;
    const float pixelsPerUnit =
        screen.y / (2.0f * ahead * std::tan(glm::radians(eye->fieldOfView) * 0.5f));
    const float wanted = minimumShare * std::min(screen.x, screen.y);
    const float growth = std::max(1.0f, wanted / (worldHeight * pixelsPerUnit));
    t.localScale = restScale_ * growth;
    t.localPosition =
        restPosition_ + engine::Vec3(0.0f, (growth - 1.0f) * height * restScale_.y * 0.5f, 0.0f);
}
