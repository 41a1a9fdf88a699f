#pragma once
// The road itself: asphalt with four lanes, dashed dividers, solid edge lines, kerbs and
// shoulders, from z = 0 to z = length (see RoadLayout.h). Every pattern along the road holds a
// whole number of repeats, so a segment's two ends have the same cross-section and segments of
// any lengths join without a seam.
#include <vector>

#include "content/meshes/MeshLayer.h"

namespace content {

struct RoadStyle {
    engine::Vec4 asphaltTint{1.0f};  // multiplies the asphalt texture
    engine::Vec4 line{0.95f, 0.95f, 0.92f, 1.0f};
    engine::Vec4 kerbA{0.9f, 0.9f, 0.9f, 1.0f};
    engine::Vec4 kerbB{0.8f, 0.15f, 0.12f, 1.0f};
    engine::Vec4 shoulder{0.45f, 0.43f, 0.4f, 1.0f};
    bool glowingMarks = false;  // lines and kerbs drawn unlit (neon, lit runways)
    float skirtDepth = 0.6f;    // how far the road's sides reach down (deep on a bridge)
};

// Layers "asphalt" (textured) and "road marks" (lines, kerbs, shoulders; vertex colours).
std::vector<MeshLayer> buildRoadSurface(float length, const RoadStyle& style);

}  // namespace content
