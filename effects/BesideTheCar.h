#pragma once
#include "engine/Engine.h"

// Keeps what it rides on beside the player's car, low and a little behind, on the side of the
// road's middle: an emoji over the roof would hide the road straight ahead, where the next car
// to ram or to dodge comes from. Its object sits in a holder under the car's body.
class BesideTheCar : public engine::Component {
public:
    float sideOffset = 2.0f;  // from the car's middle, in world units
    float height = 1.0f;      // above the car's origin
    float back = 1.0f;        // toward the camera
    // The side changes only once the car is this far past the road's middle, so a car that
    // wanders about the middle does not make the bubble jump from side to side.
    float switchBand = 0.5f;

protected:
    // Placed as it is shown too, so it never shows a frame over the roof.
    void onEnable() override { place(); }
    void onUpdate() override { place(); }

private:
    void place();
    float side_ = 1.0f;  // +1: right of the car
};
