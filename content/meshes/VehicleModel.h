#pragma once
// The pieces of one procedural vehicle, in world units (the templates scale their root, the
// pieces stay as they are): y = 0 on the ground, +z the front, centred on x = 0 and z = 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace content {

struct WheelMount {
    engine::Vec3 pivot;  // wheel centre: the wheel mesh is placed here unturned
    bool steerable;      // front wheels turn about their vertical axis
};

struct VehicleModel {
    std::string name;
    int vehicleClass = 0;  // rises along the roster, from 1

    // The car body (the `actualBody` renderer): white vertex colours, UVs into the paint.
    std::shared_ptr<const engine::Mesh> body;
    // Further painted pieces (taxi sign, trailer): the same UVs and textures as the body, so
    // they are repainted with it (`oppExtraRenderer`).
    std::vector<std::shared_ptr<const engine::Mesh>> paintedExtras;
    std::shared_ptr<const engine::Texture> originalTexture;
    std::shared_ptr<const engine::Texture> nonHittableCarTexture;

    // One wheel (tyre and spoked rim, vertex colours), centred on its pivot with the axle
    // along x, so spinning is a turn about x and steering a turn about y. Every mount uses it.
    std::shared_ptr<const engine::Mesh> wheel;
    std::vector<WheelMount> wheels;

    // Lamps in the vehicle frame, coloured to glow (draw them unlit).
    std::shared_ptr<const engine::Mesh> headLights;
    std::shared_ptr<const engine::Mesh> tailLights;
    // Flashing roof lamps, one mesh per colour (police: red, then blue); empty for most.
    std::vector<std::shared_ptr<const engine::Mesh>> beacons;

    // A flat card just above the ground under the vehicle: the contact shadow, black, its
    // darkness in the vertex alpha.
    std::shared_ptr<const engine::Mesh> shadow;

    // Trigger volumes: a little inside the body's sides (the mirrors and the wheels' proud
    // aside) and ends, so cars that touch by it show overlapping bodies; and the whole car.
    engine::Bounds touchBox;
    engine::Bounds wholeBox;

    engine::Vec3 markerPoint{0.0f};  // where the hit / keep-off marker floats over the roof
    engine::Vec3 spawnpoint{0.0f};   // where the emoji holder sits, above the marker
};

}  // namespace content
