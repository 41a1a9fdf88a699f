#include "content/showcase/ShowcaseMover.h"

#include <cmath>
#include <numbers>

#include "engine/Engine.h"

namespace content {

engine::Vec3 ShowcaseMover::positionAt(double gameTime) const {
    const double turn = 2.0 * std::numbers::pi * gameTime / period;
    return center + engine::Vec3(amplitude * static_cast<float>(std::sin(turn)), 0.0f, 0.0f);
}

void ShowcaseMover::onStart() {
    transform().setPosition(positionAt(0.0));
}

void ShowcaseMover::onPhysicsStep() {
    // fixedTime is the step that runs now, so the placement belongs to its end.
    transform().setPosition(positionAt(gameObject().engine().time().fixedTime));
}

}  // namespace content
