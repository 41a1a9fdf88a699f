#pragma once
#include <memory>

#include "engine/Texture.h"

namespace content::ui {

// A white rounded rectangle with soft edges, tinted by the images that use it.
std::shared_ptr<const engine::Texture> roundedRectTexture();
// A white pill (a bar with round ends, four times as wide as high) for buttons and bars, so
// wide elements keep round ends instead of stretched corners.
std::shared_ptr<const engine::Texture> pillTexture();
// A white disc with a soft edge.
std::shared_ptr<const engine::Texture> discTexture();

}  // namespace content::ui
