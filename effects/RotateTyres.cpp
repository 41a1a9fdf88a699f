/*
 * Turns the wheel in its own space without regard to frame time.
 */
#include "effects/RotateTyres.h"

void RotateTyres::onUpdate() {
    transform().rotate(
        z_axis_rotate ? engine::Vec3(0.0f, 0.0f, -_speed) : engine::Vec3(_speed, 0.0f, 0.0f),
        engine::Space::Self);
}
