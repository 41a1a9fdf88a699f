#include "effects/FlashingLight.h"

#include "engine/render/Light.h"
#include "flow/PlayerSettings.h"

void FlashingLight::onStart() {
    flashingLight = gameObject().getComponent<engine::Light>();
    if (engine::Light* l = flashingLight.get()) l->setEnabled(false);
}

void FlashingLight::onPhysicsStep() {
    // Reduced motion: a steady lamp, no flicker. The draw is made either way, so the game's
    // random sequence does not depend on the setting.
    const bool on = engine().random().value() <= onChance();
    if (engine::Light* l = flashingLight.get()) l->setEnabled(on || playerSettings().reduceMotion);
}
