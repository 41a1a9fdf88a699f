#pragma once
#include <memory>

#include "engine/Texture.h"

namespace content {

// The day sky as an equirectangular panorama: deep blue overhead fading to a bright haze at
// the horizon, with soft drifting clouds; +z at the horizontal middle.
std::shared_ptr<const engine::Texture> skyPanorama();

}  // namespace content
