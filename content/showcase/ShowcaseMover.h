#pragma once
// Swings its object from side to side in the physics steps, so the window's interpolation
// between steps has something to smooth.
#include "engine/Component.h"
#include "engine/Math.h"

namespace content {

class ShowcaseMover : public engine::Component {
public:
    static constexpr float kDefaultAmplitude = 1.5f;  // units either side of the centre
    static constexpr float kDefaultPeriod = 4.0f;     // seconds of game time per swing and back

    engine::Vec3 center{0.0f};
    float amplitude = kDefaultAmplitude;
    float period = kDefaultPeriod;

    // Where the object is at `gameTime` seconds.
    engine::Vec3 positionAt(double gameTime) const;

protected:
    void onStart() override;
    void onPhysicsStep() override;
};

}  // namespace content
