#pragma once
#include <memory>

#include "engine/Texture.h"

namespace content::ui {

// A white rounded rectangle with soft edges, tinted by the images that use it.
std::shared_ptr<const engine::Texture> roundedRectTexture();
// A white disc with a soft edge.
std::shared_ptr<const engine::Texture> discTexture();

}  // namespace content::ui
