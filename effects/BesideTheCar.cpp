#include "effects/BesideTheCar.h"

void BesideTheCar::place() {
    const engine::Transform* holder = transform().parent();
    const engine::Transform* car = holder ? holder->parent() : nullptr;
    if (!car) return;
    const engine::Vec3 at = car->position();
    if (at.x < -switchBand) side_ = 1.0f;
    if (at.x > switchBand) side_ = -1.0f;
    transform().setPosition(at + engine::Vec3(side_ * sideOffset, height, -back));
}
