#pragma once
#include "content/scenes/SkyPanorama.h"
#include "engine/Math.h"

namespace content {

// A place's normal light: its sky, the sun's colour and strength and the ambient light. The
// fever levels build on it.
struct RoadLook {
    SkyLook sky;
    engine::Vec4 sun{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 1.1f;
    engine::Vec4 ambient{0.46f, 0.5f, 0.58f, 1.0f};
};

// The look of road `roadIndex` (1..20, others clamped); its sky's horizon is the place's fog.
RoadLook roadLook(int roadIndex, const engine::Vec4& fogColor);

}  // namespace content
