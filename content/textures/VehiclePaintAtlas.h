#pragma once
// The layout of a vehicle's paint texture: four orthographic views of the vehicle (side,
// front, rear, top) and a row of plain swatches. A face takes its texture coordinates from the
// view its normal points to most, so what is painted in a view lands on the faces seen from
// there; windows, grilles and stripes are drawn once per view and line up with the geometry.
//
//   rows   0..95   side: u along z (rear at the left), v down from the roof
//   rows  96..159  front (left half) and rear (right half): u along x, v down from the roof
//   rows 160..255  top (left half): u along x, v from the nose down to the tail;
//                  swatches (right half): 32 px cells of plain colour
// 256 pixels square, so that even the bus's rear and the truck's trailer stay sharp up close.
#include <array>

#include "engine/Math.h"

namespace content {

using engine::Vec2;
using engine::Vec3;

enum class PaintView { Side, Front, Rear, Top };

class VehiclePaintAtlas {
public:
    static constexpr int kSize = 256;
    static constexpr int kSwatchSize = 32;
    static constexpr int kSwatchCount = 12;

    struct Cell {
        int x0, y0, x1, y1;
    };

    // `lo`..`hi`: the box of every painted part of the vehicle, in vehicle units.
    VehiclePaintAtlas(const Vec3& lo, const Vec3& hi);

    static PaintView viewFacing(const Vec3& normal);
    // The 2D coordinates a view sees of a point: side (z, y), front and rear (x, y), top (x, z).
    static Vec2 viewCoord(PaintView view, const Vec3& p);

    // Texture coordinates of a point on a face with this normal.
    Vec2 uv(const Vec3& p, const Vec3& normal) const;
    // Pixel position (x right, y down) of a view coordinate.
    Vec2 pixel(PaintView view, const Vec2& viewCoord) const;
    const Cell& cell(PaintView view) const { return cells_[static_cast<std::size_t>(view)]; }
    Cell swatchCell(int index) const;
    // The middle of a swatch: faces that take one plain colour map every corner here.
    Vec2 swatchUv(int index) const;

private:
    static constexpr float kMargin =
        4.0f;  // pixels kept between a view's drawing and its cell edge

    std::array<Cell, 4> cells_;
    Vec3 lo_, hi_;
};

}  // namespace content
