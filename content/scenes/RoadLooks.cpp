#include "content/scenes/RoadLooks.h"

#include <algorithm>
#include <array>

#include "content/meshes/SceneryKitCatalogue.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

enum class Light { Day, Warm, Cold, Dusk, Humid, Night, Lava, Neon, Space };

RoadLook lookOf(Light kind) {
    RoadLook l;
    switch (kind) {
        case Light::Day:
            break;
        case Light::Warm:  // dry heat: a paler, warmer sky and a strong sun
            l.sky.zenith = {0.22f, 0.45f, 0.8f};
            l.sky.cloudCover = 0.25f;
            l.sun = {1.0f, 0.92f, 0.78f, 1.0f};
            l.sunIntensity = 1.2f;
            l.ambient = {0.5f, 0.48f, 0.46f, 1.0f};
            break;
        case Light::Cold:  // winter: pale sky, white light
            l.sky.zenith = {0.35f, 0.55f, 0.85f};
            l.sky.cloudCover = 0.7f;
            l.sun = {0.95f, 0.97f, 1.0f, 1.0f};
            l.sunIntensity = 1.0f;
            l.ambient = {0.52f, 0.56f, 0.64f, 1.0f};
            break;
        case Light::Dusk:  // late afternoon: violet overhead, amber clouds, a low golden sun
            l.sky.zenith = {0.3f, 0.3f, 0.62f};
            l.sky.cloud = {1.0f, 0.78f, 0.6f};
            l.sky.cloudCover = 0.6f;
            l.sun = {1.0f, 0.8f, 0.58f, 1.0f};
            l.sunIntensity = 1.05f;
            l.ambient = {0.5f, 0.44f, 0.46f, 1.0f};
            break;
        case Light::Humid:  // steamy jungle: grey-green haze, heavy clouds
            l.sky.zenith = {0.3f, 0.48f, 0.62f};
            l.sky.cloud = {0.86f, 0.9f, 0.86f};
            l.sky.cloudCover = 0.9f;
            l.sun = {1.0f, 0.97f, 0.85f, 1.0f};
            l.sunIntensity = 0.95f;
            l.ambient = {0.42f, 0.5f, 0.44f, 1.0f};
            break;
        case Light::Night:  // moonlit city: deep navy, stars, the street lights do the rest
            l.sky.haze = 0.3f;
            l.sky.zenith = {0.01f, 0.02f, 0.07f};
            l.sky.cloud = {0.12f, 0.12f, 0.2f};
            l.sky.cloudCover = 0.35f;
            l.sky.stars = 0.012f;
            l.sky.discColor = {0.85f, 0.88f, 0.95f};
            l.sky.discElevation = 14.0f;
            l.sky.discRadius = 2.0f;
            l.sky.discAzimuth = 4.0f;  // in the gap between the towers
            l.sun = {0.55f, 0.62f, 0.9f, 1.0f};
            l.sunIntensity = 0.65f;
            l.ambient = {0.36f, 0.36f, 0.48f, 1.0f};  // cars still read on the dark road
            break;
        case Light::Lava:  // ash overhead, a red glow rising from the fields
            l.sky.zenith = {0.08f, 0.04f, 0.04f};
            l.sky.cloud = {0.22f, 0.12f, 0.1f};
            l.sky.cloudCover = 0.85f;
            l.sun = {1.0f, 0.55f, 0.35f, 1.0f};
            l.sunIntensity = 0.75f;
            l.ambient = {0.48f, 0.32f, 0.28f, 1.0f};
            break;
        case Light::Neon:  // synthwave: violet night, a banded sun sinking behind the road
            l.sky.haze = 0.3f;
            l.sky.zenith = {0.03f, 0.0f, 0.1f};
            l.sky.cloudCover = 0.0f;
            l.sky.stars = 0.01f;
            l.sky.discColor = {1.0f, 0.5f, 0.35f};
            l.sky.discElevation = 11.0f;
            l.sky.discRadius = 10.0f;
            l.sky.discBanded = true;
            l.sun = {0.95f, 0.55f, 1.0f, 1.0f};
            l.sunIntensity = 0.75f;
            l.ambient = {0.42f, 0.32f, 0.52f, 1.0f};
            break;
        case Light::Space:  // thin air: black sky full of stars and a ringless planet ahead
            l.sky.haze = 0.3f;
            l.sky.zenith = {0.0f, 0.01f, 0.04f};
            l.sky.cloudCover = 0.0f;
            l.sky.stars = 0.02f;
            l.sky.discColor = {0.55f, 0.75f, 0.95f};
            l.sky.discElevation = 12.0f;
            l.sky.discRadius = 6.0f;
            l.sky.discAzimuth = -12.0f;
            l.sun = {0.85f, 0.9f, 1.0f, 1.0f};
            l.sunIntensity = 0.95f;
            l.ambient = {0.32f, 0.35f, 0.46f, 1.0f};
            break;
    }
    return l;
}

// Road by road, in the order of the scenery catalogue.
constexpr std::array<Light, kRoadCount> kLights{
    Light::Day,   Light::Day,  Light::Warm, Light::Cold,  Light::Dusk, Light::Night, Light::Day,
    Light::Day,   Light::Day,  Light::Warm, Light::Humid, Light::Day,  Light::Warm,  Light::Cold,
    Light::Humid, Light::Lava, Light::Neon, Light::Dusk,  Light::Day,  Light::Space};

}  // namespace

RoadLook roadLook(int roadIndex, const Vec4& fogColor) {
    const int road = std::clamp(roadIndex, 1, kRoadCount);
    RoadLook look = lookOf(kLights[static_cast<std::size_t>(road - 1)]);
    look.sky.horizon = Vec3(fogColor);
    look.sky.seed += static_cast<std::uint64_t>(road);
    return look;
}

}  // namespace content
