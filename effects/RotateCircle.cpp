/*
 * Turns the rectangle on its own object about z, scaled by game time, so a time scale of 0 stops
 * it.
 */
#include "effects/RotateCircle.h"

#include "engine/ui/RectTransform.h"

void RotateCircle::onStart() {
    _rect = gameObject().getComponent<engine::RectTransform>();
}

void RotateCircle::onUpdate() {
    if (engine::RectTransform* r = _rect.get())
        r->transform().rotate({0.0f, 0.0f, kDegreesPerSecond * engine().time().deltaTime});
}
