/*
 * Each update derives the interface scale, the slider value and the sky's rotation afresh from
 * screen size and game time, so no error builds up.
 */
#include "content/showcase/ShowcaseHud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/render/Rendering.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace content {

void ShowcaseHud::onUpdate() {
    engine::Engine& e = gameObject().engine();
    const engine::Vec2 screen = e.system<engine::UiSystem>().screenSize();
    if (layout) {
        // The smaller ratio wins, so the whole layout fits: a 1080 x 1920 reference on a 1920 x
        // 1080 screen gives 0.5625.
        const float scale = std::min(screen.x / engine::UiSystem::kReferenceWidth,
                                     screen.y / engine::UiSystem::kReferenceHeight);
        layout->transform().localScale = engine::Vec3(scale, scale, 1.0f);
    }
    const double t = e.time().time;
    if (slider) {
        const double phase = std::fmod(t / kSliderPeriod, 1.0);
        // A triangle wave: phase 0.25 gives 0.5, 0.5 gives 1, 0.75 gives 0.5 again.
        slider->setValue(static_cast<float>(1.0 - std::abs(2.0 * phase - 1.0)));
    }
    if (const auto& sky = e.system<engine::Rendering>().settings.skybox)
        sky->setFloat(engine::Material::kRotation,
                      static_cast<float>(std::fmod(t * kSkyDegreesPerSecond, 360.0)));
}

}  // namespace content
