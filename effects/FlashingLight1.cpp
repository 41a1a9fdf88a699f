/*
 * Lights the lamp on disable, whatever the last random draw left.
 */
#include "effects/FlashingLight1.h"

#include "engine/render/Light.h"

void FlashingLight1::onDisable() {
    if (engine::Light* l = flashingLight.get()) l->setEnabled(true);
}
