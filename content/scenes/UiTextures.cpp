#include "content/scenes/UiTextures.h"

#include <algorithm>
#include <cmath>

namespace content::ui {

namespace {

constexpr int kSize = 64;
constexpr int kPillWidth = 4 * kSize;

// Coverage of a pixel by a shape given by its signed distance in pixels (negative inside).
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

std::shared_ptr<const engine::Texture> paint(const char* name, float (*distance)(float, float), int width = kSize) {
    auto t = std::make_shared<engine::Texture>(width, kSize, name);
    t->repeat = false;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < width; ++x)
            t->setPixel(x, y, {1, 1, 1, coverage(distance(x + 0.5f, y + 0.5f))});
    return t;
}

float roundedRect(float x, float y) {
    constexpr float kRadius = 18.0f, kHalf = kSize / 2.0f - 1.0f;
    const float qx = std::abs(x - kSize / 2.0f) - (kHalf - kRadius);
    const float qy = std::abs(y - kSize / 2.0f) - (kHalf - kRadius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - kRadius;
}

float pill(float x, float y) {
    constexpr float kRadius = kSize / 2.0f - 1.0f;
    const float along = std::clamp(x, kSize / 2.0f, kPillWidth - kSize / 2.0f);
    return std::hypot(x - along, y - kSize / 2.0f) - kRadius;
}

float disc(float x, float y) { return std::hypot(x - kSize / 2.0f, y - kSize / 2.0f) - (kSize / 2.0f - 1.0f); }

}  // namespace

std::shared_ptr<const engine::Texture> roundedRectTexture() {
    static const auto t = paint("rounded rect", roundedRect);
    return t;
}

std::shared_ptr<const engine::Texture> pillTexture() {
    static const auto t = paint("pill", pill, kPillWidth);
    return t;
}

std::shared_ptr<const engine::Texture> discTexture() {
    static const auto t = paint("disc", disc);
    return t;
}

}  // namespace content::ui
