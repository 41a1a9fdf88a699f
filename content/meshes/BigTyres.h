#pragma once
// The bulldozer power's kit: big, chunky tyres that stand around the player's car. World units;
// a tyre is centred on its hub with the axle along x, like the vehicles' wheels.
#include <memory>

#include "engine/Mesh.h"

namespace content {

struct BigTyresModel {
    // A tyre with deep chevron lugs and a striped sidewall round a rim and a hub (vertex
    // colours).
    std::shared_ptr<const engine::Mesh> tyre;
    // The arm that holds a tyre's hub to the car: a unit box, scaled to its length.
    std::shared_ptr<const engine::Mesh> arm;
};

inline constexpr float kBigTyreRadius = 0.85f;
inline constexpr float kBigTyreWidth = 0.7f;

// Made once and shared by every copy.
const BigTyresModel& bigTyresModel();

}  // namespace content
