/*
 * Collects triangles and marks in view coordinates, then paints them into the atlas in layers:
 * body paint everywhere, one swatch per role, the faces from far to near, and the marks last.
 * Later layers overwrite earlier ones, so this order decides what stays visible. Every colour
 * comes from shade, which works from the role and the pixel's position, so stripes run on unbroken
 * across neighbouring triangles.
 */
#include "content/textures/VehiclePainter.h"

#include <algorithm>
#include <array>

#include "content/textures/TexturePainter.h"

namespace content {

namespace {
constexpr int kStripePeriod = 28, kStripeWidth = 10;  // in atlas pixels
constexpr int kGlintPeriod = 80, kGlintWidth = 10;
constexpr Vec4 kGlass{0.16f, 0.22f, 0.3f, 1.0f};
constexpr Vec4 kGlassGlint{0.42f, 0.52f, 0.62f, 1.0f};
constexpr Vec4 kTrim{0.14f, 0.14f, 0.15f, 1.0f};
constexpr Vec4 kChrome{0.78f, 0.8f, 0.83f, 1.0f};
constexpr Vec4 kLamp{0.3f, 0.3f, 0.32f, 1.0f};
constexpr Vec4 kPlate{0.95f, 0.93f, 0.82f, 1.0f};
constexpr Vec4 kSign{1.0f, 0.93f, 0.55f, 1.0f};

// A remainder that is never negative. shade passes x - y, which drops below zero: -5 with period
// 80 gives 75, where plain % would give -5 and count as glint.
int mod(int a, int m) {
    return ((a % m) + m) % m;
}

float viewDepth(PaintView view, const Vec3& p) {
    // Larger is nearer the eye of that view, so it is drawn later and stays on top.
    switch (view) {
        case PaintView::Side:
            // Both flanks share the side cell, so distance from the middle plane counts, whichever
            // side it is on.
            return std::abs(p.x);
        case PaintView::Top:
            return p.y;
        case PaintView::Front:
            return p.z;
        case PaintView::Rear:
            return -p.z;
    }
    return 0.0f;
}
}  // namespace

VehiclePainter::VehiclePainter(const VehiclePaintAtlas& atlas, const Livery& livery, bool forbidden)
    : atlas_(atlas), livery_(livery), forbidden_(forbidden) {}

Vec4 VehiclePainter::shade(PaintRole role, int x, int y) const {
    switch (role) {
        case PaintRole::Paint:
            if (!forbidden_) return livery_.paint;
            // Lines of equal x + y are diagonals: a sum of 30 leaves 2, a stripe, while 15 stays
            // red. Glass uses x - y, so its glints slant the other way.
            return mod(x + y, kStripePeriod) < kStripeWidth ? kWarningStripe : kForbiddenRed;
        case PaintRole::Accent:
            return forbidden_ ? kForbiddenRed : livery_.accent;
        case PaintRole::Glass:
            return mod(x - y, kGlintPeriod) < kGlintWidth ? kGlassGlint : kGlass;
        case PaintRole::Trim:
            return kTrim;
        case PaintRole::Chrome:
            return kChrome;
        case PaintRole::Lamp:
            return kLamp;
        case PaintRole::Plate:
            return kPlate;
        case PaintRole::Sign:
            return forbidden_ ? kForbiddenRed : kSign;
        case PaintRole::Count:
            break;
    }
    return livery_.paint;
}

void VehiclePainter::addFaces(const engine::Mesh& mesh, std::span<const PaintRole> roles) {
    // Stops at the shorter of the two lists, so triangles without a role are left out.
    for (std::size_t t = 0; t < roles.size() && 3 * t + 2 < mesh.indices.size(); ++t) {
        const auto& a = mesh.vertices[mesh.indices[3 * t]];
        // The first corner's normal picks the view for the whole triangle, so the mesh should be
        // flat-shaded and take its uv from the same normal.
        const PaintView view = VehiclePaintAtlas::viewFacing(a.normal);
        Face f{view, 0.0f, {}, roles[t]};
        Vec3 centre(0.0f);
        for (int k = 0; k < 3; ++k) {
            const Vec3& p = mesh.vertices[mesh.indices[3 * t + k]].position;
            f.corners[k] = VehiclePaintAtlas::viewCoord(view, p);
            centre += p / 3.0f;
        }
        f.depth = viewDepth(view, centre);
        faces_.push_back(f);
    }
}

void VehiclePainter::addMark(PaintView view, std::span<const Vec2> polygon, PaintRole role) {
    marks_.push_back({view, {polygon.begin(), polygon.end()}, role});
}

void VehiclePainter::fill(engine::Texture& t, PaintView view, std::span<const Vec2> polygon,
                          PaintRole role) const {
    std::vector<Vec2> px;
    px.reserve(polygon.size());
    for (const Vec2& p : polygon) px.push_back(atlas_.pixel(view, p));
    TexturePainter painter(t);
    // A mark may reach beyond the vehicle's box; the clip stops it from spilling into the next
    // view's cell.
    const auto cell = atlas_.cell(view);
    painter.setClip(cell.x0, cell.y0, cell.x1, cell.y1);
    painter.fillPolygon(px, [this, role](int x, int y) { return shade(role, x, y); });
}

std::shared_ptr<const engine::Texture> VehiclePainter::paintLater(std::string name) const {
    // The closure holds the whole painter by value, so this object may change or go away before
    // the texture is painted.
    return engine::Texture::later(VehiclePaintAtlas::kSize, VehiclePaintAtlas::kSize,
                                  std::move(name),
                                  [painter = *this](engine::Texture& t) { painter.paint(t); });
}

void VehiclePainter::paint(engine::Texture& t) const {
    TexturePainter painter(t);
    // Paint everywhere first, so filtering at a cell's edge blends into body colour.
    painter.shadeAll([this](int x, int y) { return shade(PaintRole::Paint, x, y); });
    // The role's number is its swatch index, so swatchUv must be given the same number. Swatches
    // beyond the last role keep the body paint.
    for (int r = 0; r < static_cast<int>(PaintRole::Count); ++r) {
        const auto c = atlas_.swatchCell(r);
        const auto role = static_cast<PaintRole>(r);
        painter.setClip(c.x0, c.y0, c.x1, c.y1);
        painter.shadeAll([this, role](int x, int y) { return shade(role, x, y); });
    }
    // Pointers are sorted to leave faces_ untouched in this const method. Views are mixed in one
    // sort, which does no harm as each draws only in its own cell. At equal depth the face added
    // later ends up on top.
    std::vector<const Face*> order;
    order.reserve(faces_.size());
    for (const Face& f : faces_) order.push_back(&f);
    std::stable_sort(order.begin(), order.end(),
                     [](const Face* l, const Face* r) { return l->depth < r->depth; });
    for (const Face* f : order) fill(t, f->view, f->corners, f->role);
    for (const Mark& m : marks_) fill(t, m.view, m.polygon, m.role);
}

}  // namespace content
