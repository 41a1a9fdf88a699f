/*
 * Turns shapes into single setPixel writes on a texture it refers to but doesn't own. The fills
 * cut their loop bounds to the clip rectangle first, so their inner loops need no test per pixel;
 * blend handles one pixel and tests it instead. setClip keeps the clip within the texture, which
 * is what keeps the writes in range.
 */
#include "content/textures/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

TexturePainter::TexturePainter(engine::Texture& target) : target_(target) {
    clearClip();
}

// Replaces the earlier clip instead of intersecting with it. A rectangle wholly outside the
// texture gets a start at or past its end, so the loops run zero times.
void TexturePainter::setClip(int x0, int y0, int x1, int y1) {
    cx0_ = std::max(0, x0);
    cy0_ = std::max(0, y0);
    cx1_ = std::min(target_.width, x1);
    cy1_ = std::min(target_.height, y1);
}

void TexturePainter::clearClip() {
    setClip(0, 0, target_.width, target_.height);
}

void TexturePainter::fillRect(int x0, int y0, int x1, int y1, const Vec4& c) {
    for (int y = std::max(y0, cy0_); y < std::min(y1, cy1_); ++y)
        for (int x = std::max(x0, cx0_); x < std::min(x1, cx1_); ++x) target_.setPixel(x, y, c);
}

void TexturePainter::fillPolygon(std::span<const Vec2> points, const Vec4& c) {
    fillPolygon(points, [&c](int, int) { return c; });
}

void TexturePainter::fillPolygon(std::span<const Vec2> pts, const Shader& shade) {
    if (pts.size() < 3) return;
    float top = pts[0].y, bottom = pts[0].y;
    for (const Vec2& p : pts) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::vector<float> crossings;
    // The row range is generous: a row whose centre misses the shape finds no crossings.
    const int yStart = std::max(cy0_, static_cast<int>(std::floor(top)));
    const int yEnd = std::min(cy1_ - 1, static_cast<int>(std::ceil(bottom)));
    for (int y = yStart; y <= yEnd; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vec2& a = pts[i];
            const Vec2& b = pts[(i + 1) % pts.size()];
            // Half-open in y, so a corner shared by two edges counts once.
            if ((a.y <= sy) != (b.y <= sy))
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        // Crossings pair up as entry and exit, so notches stay unpainted. A pixel counts when its
        // centre lies in [entry, exit): 2.3 and 5.7 give x0 = ceil(1.8) = 2 and x1 = ceil(5.2) =
        // 6, pixels 2 to 5.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int x0 = std::max(cx0_, static_cast<int>(std::ceil(crossings[k] - 0.5f)));
            const int x1 = std::min(cx1_, static_cast<int>(std::ceil(crossings[k + 1] - 0.5f)));
            for (int x = x0; x < x1; ++x) target_.setPixel(x, y, shade(x, y));
        }
    }
}

void TexturePainter::fillEllipse(const Vec2& center, const Vec2& radii, const Vec4& c) {
    for (int y = std::max(cy0_, static_cast<int>(center.y - radii.y));
         y < std::min(cy1_, static_cast<int>(center.y + radii.y) + 1); ++y)
        for (int x = std::max(cx0_, static_cast<int>(center.x - radii.x));
             x < std::min(cx1_, static_cast<int>(center.x + radii.x) + 1); ++x) {
            // Dividing by the radii turns the ellipse into a unit circle.
            const Vec2 d = (Vec2(x + 0.5f, y + 0.5f) - center) / radii;
            if (glm::dot(d, d) <= 1.0f) target_.setPixel(x, y, c);
        }
}

// Colour moves toward `c` by its alpha, but the stored alpha is the larger of the two, so a faint
// layer never makes an opaque pixel see-through.
void TexturePainter::blend(int x, int y, const Vec4& c) {
    if (!inClip(x, y)) return;
    const Vec4 under = target_.pixel(x, y);
    target_.setPixel(x, y, Vec4(glm::mix(Vec3(under), Vec3(c), c.w), std::max(under.w, c.w)));
}

void TexturePainter::shadeAll(const Shader& shade) {
    for (int y = cy0_; y < cy1_; ++y)
        for (int x = cx0_; x < cx1_; ++x) target_.setPixel(x, y, shade(x, y));
}

}  // namespace content
