#pragma once
// Small pictures made in code for flat cards: the soft shadow under a vehicle, the chequered
// finish banner and the markers shown over hittable and forbidden cars.
#include <memory>

#include "engine/Texture.h"

namespace content {

// A paper slip for confetti: a white rectangle across the middle, crisp-edged over
// transparency; each particle's colour tints it.
std::shared_ptr<const engine::Texture> confettiTexture();
// Black and white squares, `kChequerColumns` × `kChequerRows` over the whole texture, with a
// red band along the top and bottom edges (a banner); repeats cleanly along u.
std::shared_ptr<const engine::Texture> finishBannerTexture();
// Plain black and white squares, repeating: the finish stripe painted on the road.
std::shared_ptr<const engine::Texture> chequerTexture();
// A green disc with a white arrow pointing down: "hit this one".
std::shared_ptr<const engine::Texture> hitMarkerTexture();
// A red disc with a white bar: "keep off".
std::shared_ptr<const engine::Texture> dontHitMarkerTexture();

inline constexpr int kChequerColumns = 16;
inline constexpr int kChequerRows = 3;

}  // namespace content
