#pragma once
// Tileable surface textures made in code. Ground textures are light detail maps (grain, blades,
// ripples) near white, so the vertex colours of the ground give each place its own hue while
// the texture gives the surface its feel. The asphalt carries its own dark colour.
#include <memory>

#include "engine/Texture.h"

namespace content {

enum class GroundDetail { Grass, Sand, Snow, Rock, Soil, Paving, Metal };

// Each made once and shared (textures are immutable once made).
std::shared_ptr<const engine::Texture> asphaltTexture();
std::shared_ptr<const engine::Texture> groundTexture(GroundDetail kind);

// World units one repeat of a ground or asphalt texture covers.
inline constexpr float kGroundTextureTile = 8.0f;
inline constexpr float kAsphaltTextureTile = 6.0f;

}  // namespace content
