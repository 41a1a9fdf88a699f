#pragma once
// Paints a vehicle's texture on a VehiclePaintAtlas: every face of the painted meshes is drawn
// into the view it faces with the colour of its role, farther faces first, then the detail
// marks (door seams, grilles, plates, stripes) on top. The forbidden paint uses the same
// drawing with the body roles turned into a striking red with warning stripes, so the glass,
// lamps and trim still read as the same vehicle.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/textures/VehiclePaintAtlas.h"
#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace content {

using engine::Vec4;

enum class PaintRole { Paint, Accent, Glass, Trim, Chrome, Lamp, Plate, Sign, Count };

struct Livery {
    Vec4 paint;   // the body colour
    Vec4 accent;  // stripes, a second tone, a taxi's chequers
};

class VehiclePainter {
public:
    // Paint and the warning stripes of a forbidden vehicle.
    static constexpr Vec4 kForbiddenRed{0.86f, 0.05f, 0.04f, 1.0f};
    static constexpr Vec4 kWarningStripe{1.0f, 0.82f, 0.08f, 1.0f};

    VehiclePainter(const VehiclePaintAtlas& atlas, const Livery& livery, bool forbidden);

    // `roles` holds one role per triangle of `mesh`. Faces of every mesh added are sorted
    // together, so a cab in front of a trailer stays in front in the paint too.
    void addFaces(const engine::Mesh& mesh, std::span<const PaintRole> roles);
    // A polygon in a view's coordinates (see VehiclePaintAtlas::viewCoord), painted over the
    // faces in the order the marks were added.
    void addMark(PaintView view, std::span<const Vec2> polygon, PaintRole role);
    // The paint as a texture painted when first drawn, from a copy of what was added so far.
    std::shared_ptr<const engine::Texture> paintLater(std::string name) const;

    // What a role looks like at a texture pixel (stripes and glass glints depend on it).
    Vec4 shade(PaintRole role, int x, int y) const;

private:
    struct Face {
        PaintView view;
        float depth;                  // larger is nearer the view's eye
        std::array<Vec2, 3> corners;  // view coordinates
        PaintRole role;
    };
    struct Mark {
        PaintView view;
        std::vector<Vec2> polygon;
        PaintRole role;
    };
    void paint(engine::Texture& t) const;
    void fill(engine::Texture& t, PaintView view, std::span<const Vec2> polygon,
              PaintRole role) const;

    VehiclePaintAtlas atlas_;  // a copy: the painter outlives the model's build
    Livery livery_;
    bool forbidden_;
    std::vector<Face> faces_;
    std::vector<Mark> marks_;
};

}  // namespace content
