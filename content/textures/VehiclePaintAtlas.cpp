/*
 * Maps points on a vehicle to places in its square paint texture. A normal picks the view,
 * viewCoord drops the axis that view looks along, and pixel scales the remaining two from the
 * vehicle's box into the view's cell; uv chains the three. Painting and texture lookup must both
 * go through pixel, or the drawing slips off the geometry.
 */
#include "content/textures/VehiclePaintAtlas.h"

#include <cmath>

namespace content {

namespace {
constexpr int kHalf = VehiclePaintAtlas::kSize / 2;
constexpr int kSideRows = 96, kEndRows = 64;
constexpr int kSwatchColumns = kHalf / VehiclePaintAtlas::kSwatchSize;
}  // namespace

VehiclePaintAtlas::VehiclePaintAtlas(const Vec3& lo, const Vec3& hi) : lo_(lo), hi_(hi) {
    cells_[static_cast<std::size_t>(PaintView::Side)] = {0, 0, kSize, kSideRows};
    cells_[static_cast<std::size_t>(PaintView::Front)] = {0, kSideRows, kHalf,
                                                          kSideRows + kEndRows};
    cells_[static_cast<std::size_t>(PaintView::Rear)] = {kHalf, kSideRows, kSize,
                                                         kSideRows + kEndRows};
    cells_[static_cast<std::size_t>(PaintView::Top)] = {0, kSideRows + kEndRows, kHalf, kSize};
}

PaintView VehiclePaintAtlas::viewFacing(const Vec3& n) {
    const Vec3 a = glm::abs(n);
    // The sign of x is ignored, so both flanks share one drawing, as do upward and downward faces
    // below. On a tie x wins over y, and y over z.
    if (a.x >= a.y && a.x >= a.z) return PaintView::Side;
    if (a.y >= a.z) return PaintView::Top;
    return n.z > 0.0f ? PaintView::Front : PaintView::Rear;
}

Vec2 VehiclePaintAtlas::viewCoord(PaintView view, const Vec3& p) {
    switch (view) {
        case PaintView::Side:
            return {p.z, p.y};
        case PaintView::Top:
            return {p.x, p.z};
        default:
            return {p.x, p.y};
    }
}

Vec2 VehiclePaintAtlas::pixel(PaintView view, const Vec2& c) const {
    const Cell& k = cell(view);
    // Every view puts its second coordinate's top (roof, or nose for the top view) at row 0.
    const Vec2 lo = viewCoord(view, lo_), hi = viewCoord(view, hi_);
    // The box needs some extent along both axes of the view, as each is a divisor. In the side
    // view z runs from column 4 to 252 and y from row 92 up to row 4.
    const float tu = (c.x - lo.x) / (hi.x - lo.x);
    const float tv = (hi.y - c.y) / (hi.y - lo.y);
    const float w = static_cast<float>(k.x1 - k.x0) - 2.0f * kMargin;
    const float h = static_cast<float>(k.y1 - k.y0) - 2.0f * kMargin;
    return {static_cast<float>(k.x0) + kMargin + tu * w,
            static_cast<float>(k.y0) + kMargin + tv * h};
}

Vec2 VehiclePaintAtlas::uv(const Vec3& p, const Vec3& normal) const {
    const PaintView view = viewFacing(normal);
    return pixel(view, viewCoord(view, p)) / static_cast<float>(kSize);
}

// Swatches fill four columns, left to right and then down: index 5 is column 1, row 1, so its
// corner is (160, 192). The twelve swatches end exactly at the bottom edge.
VehiclePaintAtlas::Cell VehiclePaintAtlas::swatchCell(int index) const {
    const int x = kHalf + (index % kSwatchColumns) * kSwatchSize;
    const int y = kSideRows + kEndRows + (index / kSwatchColumns) * kSwatchSize;
    return {x, y, x + kSwatchSize, y + kSwatchSize};
}

Vec2 VehiclePaintAtlas::swatchUv(int index) const {
    const Cell c = swatchCell(index);
    return Vec2(c.x0 + c.x1, c.y0 + c.y1) * 0.5f / static_cast<float>(kSize);
}

}  // namespace content
