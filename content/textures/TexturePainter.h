#pragma once
// Drawing into an RGBA8 texture in pixel coordinates: solid and shaded fills of rectangles,
// convex or concave polygons and ellipses, clipped to an optional rectangle. Shapes sample at
// pixel centres, so two shapes that share an edge leave no gap and paint no pixel twice.
#include <functional>
#include <span>

#include "engine/Texture.h"

namespace content {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

class TexturePainter {
public:
    // Colour of one pixel of a shaded fill, from its coordinates.
    using Shader = std::function<Vec4(int x, int y)>;

    explicit TexturePainter(engine::Texture& target);

    // Limits later drawing to [x0, x1) × [y0, y1); clearClip() lifts it.
    void setClip(int x0, int y0, int x1, int y1);
    void clearClip();

    void fill(const Vec4& c) { fillRect(0, 0, target_.width, target_.height, c); }
    void fillRect(int x0, int y0, int x1, int y1, const Vec4& c);
    void fillPolygon(std::span<const Vec2> points, const Vec4& c);
    void fillPolygon(std::span<const Vec2> points, const Shader& shade);
    void fillEllipse(const Vec2& center, const Vec2& radii, const Vec4& c);
    // Lays `c` over the pixel by its alpha.
    void blend(int x, int y, const Vec4& c);
    void shadeAll(const Shader& shade);

private:
    bool inClip(int x, int y) const { return x >= cx0_ && y >= cy0_ && x < cx1_ && y < cy1_; }

    engine::Texture& target_;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
};

}  // namespace content
