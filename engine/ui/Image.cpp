/*
 * Works out which part of an image shows and which texture region covers it. visibleQuad() first
 * fits the rectangle to the picture, then cuts the fill out of the fitted result, so a half-filled
 * image shows half of the picture, not half of the box. Rectangle and region lose the same
 * fraction, which keeps the picture unsqueezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

// The new Sprite starts with the whole-texture region, so an earlier sub-region does not carry
// over.
void Image::setTexture(std::shared_ptr<const Texture> texture) {
    sprite = Sprite{std::move(texture)};
}

bool Image::visibleQuad(Rect& local, Rect& uv) {
    local = rectTransform().rect();
    uv = sprite.region;
    if (preserveAspect && sprite.texture && sprite.texture->width > 0 &&
        sprite.texture->height > 0) {
        const Vec2 picture = uv.size() * Vec2(sprite.texture->width, sprite.texture->height);
        const Vec2 box = local.size();
        if (picture.x > 0.0f && picture.y > 0.0f && box.x > 0.0f && box.y > 0.0f) {
            // The smaller ratio wins: a 200x100 picture in a 100x100 box gets 0.5 and is drawn
            // 100x50.
            const float scale = std::min(box.x / picture.x, box.y / picture.y);
            const Vec2 drawn = picture * scale;
            // Shrink toward the pivot, so the pivot keeps its place in the picture.
            const Vec2 pivot = rectTransform().pivot;
            local.min += (box - drawn) * pivot;
            local.max = local.min + drawn;
        }
    }
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return false;
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        const float extent = local.size()[axis] * amount;
        // v runs down the picture while y runs up, so the vertical axis maps the other way.
        const float uvExtent = uv.size()[axis] * amount;
        const bool fromLow = fillOrigin == FillOrigin::LowEdge;
        if (fromLow)
            local.max[axis] = local.min[axis] + extent;
        else
            local.min[axis] = local.max[axis] - extent;
        // A vertical fill of 0.25 from the low edge keeps v from 0.75 to 1, the picture's bottom
        // quarter.
        if (fromLow == (axis == 0))
            uv.max[axis] = uv.min[axis] + uvExtent;
        else
            uv.min[axis] = uv.max[axis] - uvExtent;
    }
    return local.size().x > 0.0f && local.size().y > 0.0f;
}

}  // namespace engine
