#pragma once
// The finish line: two posts on the shoulders, a chequered banner high across the road and a
// chequered stripe on the asphalt. World units in the road segment's frame (see RoadLayout.h),
// the line across z = 0.
#include <memory>

#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace content {

struct FinishArchModel {
    std::shared_ptr<const engine::Mesh> posts;   // vertex colours
    std::shared_ptr<const engine::Mesh> banner;  // UVs over bannerTexture on both faces
    std::shared_ptr<const engine::Texture> bannerTexture;
    std::shared_ptr<const engine::Mesh> line;  // on the asphalt, UVs repeat lineTexture
    std::shared_ptr<const engine::Texture> lineTexture;
};

inline constexpr float kArchPostX = 6.5f;      // on the shoulders, clear of the kerbs
inline constexpr float kArchBannerLow = 6.0f;  // over the tallest vehicle and its emoji
inline constexpr float kArchBannerHigh = 7.8f;

FinishArchModel buildFinishArch();

// A square card of `size` in the x-y plane, centred on the origin, seen from -z (the way the
// camera looks), UVs (0, 0) at its top left: emoji and the markers over cars.
std::shared_ptr<const engine::Mesh> billboardQuad(float size);

}  // namespace content
