/*
 * Finds the light on its own object, starts it dark, then draws its state afresh in each physics
 * step.
 */
#include "effects/FlashingLight.h"

#include "engine/render/Light.h"

void FlashingLight::onStart() {
    flashingLight = gameObject().getComponent<engine::Light>();
    if (engine::Light* l = flashingLight.get()) l->setEnabled(false);
}

void FlashingLight::onPhysicsStep() {
    if (engine::Light* l = flashingLight.get())
        l->setEnabled(engine().random().value() <= onChance());
}
