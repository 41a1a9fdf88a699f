#pragma once
#include <memory>

#include "engine/Texture.h"
#include "engine/ui/Rect.h"

namespace engine {

// A region of a texture. The region is in fractions of the texture: u to the right, v down
// from the top pixel row (the row order of Texture), so (0, 0)-(1, 1) is the whole picture.
struct Sprite {
    std::shared_ptr<const Texture> texture;
    Rect region{{0.0f, 0.0f}, {1.0f, 1.0f}};
};

}  // namespace engine
