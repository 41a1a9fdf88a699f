#pragma once
// The scene-wide look: ambient light, the sky and fog. One value lives in Rendering; scene
// builders set it, game code changes it (the sky material is shared on purpose).
#include <memory>

#include "engine/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential };

struct RenderSettings {
    static constexpr float kDefaultFogEnd = 300.0f;
    static constexpr float kDefaultFogDensity = 0.01f;
    static inline const Vec4 kDefaultAmbient{0.4f, 0.4f, 0.45f, 1.0f};
    static inline const Vec4 kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};

    Vec4 ambientColor = kDefaultAmbient;
    std::shared_ptr<Material> skybox;  // a Sky material; null: cameras clear to their colour
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Vec4 fogColor = kDefaultFogColor;
    float fogDensity = kDefaultFogDensity;  // exponential: factor exp(-density * distance)
    float fogStart = 0.0f;                  // linear: no fog nearer than this
    float fogEnd = kDefaultFogEnd;          // linear: all fog from here on
};

}  // namespace engine
