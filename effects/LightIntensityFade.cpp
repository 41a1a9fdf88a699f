/*
 * Waits out the delay with the light off, then fades its intensity by game time, then may destroy
 * the object.
 */
#include "effects/LightIntensityFade.h"

#include <algorithm>

#include "engine/render/Light.h"

engine::Light* LightIntensityFade::light() const {
    return gameObject().getComponent<engine::Light>();
}

void LightIntensityFade::onStart() {
    if (const engine::Light* l = light()) baseIntensity = l->intensity;
}

// Showing the object again restarts the delay and the fade, but baseIntensity stays as read once
// at start, so a second fade does not begin from the faded value.
void LightIntensityFade::onEnable() {
    p_lifetime = 0;
    p_delay = delay;
    if (delay > 0)
        if (engine::Light* l = light()) l->setEnabled(false);
}

void LightIntensityFade::onUpdate() {
    const float dt = engine().time().deltaTime;
    if (p_delay > 0) {
        p_delay -= dt;
        if (p_delay <= 0)
            if (engine::Light* l = light()) l->setEnabled(true);
    } else if (p_lifetime / duration < 1) {
        if (engine::Light* l = light())
            l->intensity = glm::mix(baseIntensity, finalIntensity,
                                    std::clamp(p_lifetime / duration, 0.0f, 1.0f));
        p_lifetime += dt;
    } else if (autodestruct) {
        engine().destroy(gameObject());
    }
}
