/*
 * Each enabling restarts the hint's clock; each update then either switches its own object off or
 * scales the rings.
 */
#include "content/scenes/TouchHint.h"

#include <cmath>
#include <numbers>

#include "race/Touchpad.h"

void TouchHint::onEnable() {
    shownAt_ = engine().time().realtime;
}

void TouchHint::onUpdate() {
    const double shown = engine().time().realtime - shownAt_;
    const Touchpad* pad = Touchpad::instance.get();
    if ((pad && pad->isPressed) || shown > kShowSeconds) {
        gameObject().setActive(false);
        return;
    }
    if (engine::GameObject* r = rings.get()) {
        // The phase wraps where the sine is 0, so the scale peaks at 1.18 mid-pulse and returns to
        // 1 without a jump.
        const float phase = std::fmod(static_cast<float>(shown) * kPulsesPerSecond, 1.0f);
        r->transform().localScale =
            engine::Vec3(1.0f + kPulseGrowth * std::sin(phase * std::numbers::pi_v<float>));
    }
}
