#pragma once
#include "engine/Math.h"

// One look of the fever table: what the scene shows at one streak level.
struct FeverModeValue {
    float rateovertime_ps1 = 0;     // ambient particles per second
    engine::Vec4 albedo_ps2{1.0f};  // speed-line colour
    float rateovertime_ps2 = 0;     // speed lines per second
    float rateovertime_leftTyre = 0;
    float rateovertime_rightTyre = 0;
    engine::Vec4 albedo_ps1{1.0f};  // ambient-particle colour
    engine::Vec4 skyboxMaterialTintColor{1.0f};
    bool cameraFilterRain = false;
    bool cameraFilterFocus = false;
    engine::Vec4 directionLightColor{1.0f};
};
