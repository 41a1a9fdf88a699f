#pragma once
// Pictures of the procedural content drawn with the software MeshPreview: one vehicle from any
// side, one road kit from above and behind (two segments of different lengths end to end, a
// car on the road for scale), and a grid of such pictures. For looking at the content without
// the game's renderer, and for tests that check what a view shows.
#include <vector>

#include "content/meshes/VehicleModel.h"
#include "engine/Texture.h"

namespace content {

// `eyeDirection`: from the vehicle toward the eye (need not be unit length).
engine::Texture renderVehicleView(const VehicleModel& vehicle, const engine::Vec3& eyeDirection,
                                  int width, int height, bool forbidden);
engine::Texture renderRoadView(int roadIndex, int width, int height);
// Pictures of one size laid out left to right, top to bottom.
engine::Texture tileImages(const std::vector<engine::Texture>& pictures, int columns);

}  // namespace content
