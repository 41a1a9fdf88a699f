#pragma once
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace content {

// How a place's sky looks, from the horizon (where it melts into the place's fog) up.
struct SkyLook {
    engine::Vec3 zenith{0.16f, 0.38f, 0.78f};
    engine::Vec3 horizon{0.78f, 0.88f, 0.97f};
    engine::Vec3 cloud{1.0f, 1.0f, 1.0f};
    float haze = 0.55f;       // how slowly the horizon's colour gives way: 1 evenly, lower faster
    float cloudCover = 0.5f;  // 0 clear, 1 overcast
    float stars = 0.0f;       // share of the pixels overhead that are stars
    // A disc low over the road (a setting sun, the moon, a planet); radius 0: none.
    engine::Vec3 discColor{1.0f};
    float discElevation = 0.0f, discRadius = 0.0f;  // degrees
    float discAzimuth = 0.0f;                       // degrees from straight ahead, toward +x
    bool discBanded = false;                        // cut by dark bands toward its foot
    std::uint64_t seed = 20261223;
};

// An equirectangular panorama of the sky: the horizon's colour fading up to the zenith, with
// soft drifting clouds in a band above the horizon; +z at the horizontal middle. It holds the
// upper half and one row of the haze under the horizon, which the sky shader draws below.
std::shared_ptr<const engine::Texture> skyPanorama(const SkyLook& look);
// The day sky: deep blue overhead, a bright haze at the horizon, white clouds.
std::shared_ptr<const engine::Texture> skyPanorama();

}  // namespace content
