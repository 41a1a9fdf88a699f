#pragma once
// The twenty places a road runs through ("Road_1" to "Road_20"), each its own scenery kit:
// ground, props and water made in code, merged by how they are drawn so a segment costs a
// handful of draw calls. Everything stands clear of the road (|x| >= kPropClearance above
// ground level; only what is under the deck, like a bridge's girders, comes nearer) and
// inside z = 0 .. length, and the ground's and water's edges at z = 0 and z = length match,
// so segments of any lengths of the same road join without a seam.
#include <string>
#include <vector>

#include "content/meshes/MeshLayer.h"
#include "content/meshes/RoadSegment.h"
#include "content/textures/GroundTextures.h"

namespace content {

inline constexpr int kRoadCount = 20;

struct SceneryKit {
    std::string name;                      // the place, for people ("seaside", "night city", ...)
    std::vector<MeshLayer> layers;         // "ground", "props", "glow", "water" (those it has)
    engine::Vec4 fogColor{1.0f};           // suggested fog, matching the far ground
    engine::Vec4 groundColor{1.0f};        // the main ground colour (what a camera clear could use)
    float fogStart = 0.0f, fogEnd = 0.0f;  // suggested linear fog distances
    RoadStyle road;                        // how this place's road looks
};

// `roadIndex` 1..20 as in the scene names (others are clamped into that range). The same index
// and length always give the same kit: placement comes from a fixed seed per road.
SceneryKit buildRoadScenery(int roadIndex, float segmentLength);
// The same kit's name, fog, ground colour and road style, without building its meshes.
SceneryKit roadSceneryLook(int roadIndex);
// The road surface in this place's style (buildRoadSurface with the kit's RoadStyle).
std::vector<MeshLayer> buildRoadSegment(int roadIndex, float segmentLength);

}  // namespace content
