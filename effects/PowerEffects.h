#pragma once
#include "engine/Engine.h"

// What the powers show on the road: the laser's beam ahead of the player's car for as long as
// the laser runs, and a tracer flying down the road at each shot of the bullet control. Looks
// only: neither touches the road, the traffic or the hits.
class PowerEffects : public engine::Component {
public:
    static constexpr float kTracerReach = 70.0f;  // down the road from the car's front
    static constexpr float kTracerSeconds = 0.4f;
    static constexpr float kBeamPulsesPerSecond = 9.0f;
    static constexpr float kBeamPulse = 0.3f;  // of the beam's thickness

    engine::Ref<engine::GameObject> laserBeam;  // rides with the car
    engine::Ref<engine::GameObject> tracer;     // rides with the car until it is shot
    engine::Vec3 tracerRest{0.0f};              // its place on the car, in the rider's frame

    // A shot: the tracer leaves the car's front and flies down the road.
    void FireBullet();

protected:
    void onUpdate() override;

private:
    void restTracer();
};
