#pragma once
#include <memory>

#include "engine/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture: a texture or a sprite (a region of one), tinted by its colour; no texture draws
// a plain rectangle of the colour. A filled image shows only a part of itself.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { LowEdge, HighEdge };  // left or bottom / right or top

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::LowEdge;
    float fillAmount = 1.0f;  // [0, 1], Filled only
    // Shrinks the drawn rectangle to the picture's aspect, keeping the pivot's place.
    bool preserveAspect = false;

    void setTexture(std::shared_ptr<const Texture> texture);

    // What to draw: the part of rect() that shows, in the terms of rect(), and the region of
    // the texture that goes on it (Sprite's convention, so `local.min` takes `uv.min.x` and
    // `uv.max.y`). False when nothing shows.
    bool visibleQuad(Rect& local, Rect& uv);
};

}  // namespace engine
