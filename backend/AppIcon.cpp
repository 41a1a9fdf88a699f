#include "backend/AppIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace backend {

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba rgb(unsigned hex, float alpha = 1.0f) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f,
            float(hex & 0xff) / 255.0f, alpha};
}

// A colour, or a vertical blend from `top` at y0 to `bottom` at y1, held beyond them.
struct Paint {
    Rgba top;
    Rgba bottom;
    float y0 = 0.0f;
    float y1 = 1.0f;

    Rgba at(float y) const {
        const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
        return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    }
    bool blends() const {
        return top.r != bottom.r || top.g != bottom.g || top.b != bottom.b || top.a != bottom.a;
    }
};

constexpr Paint solid(Rgba c) {
    return {c, c};
}

struct Point {
    float x, y;
};

// Coordinates on the unit square, y down, as in SVG.
struct Shape {
    enum class Kind { box, ellipse, quad } kind;
    // box: min, max and corner radius; ellipse: centre and radii; quad: four corners in order.
    std::array<Point, 4> p;
    float radius = 0.0f;
    Paint paint;
    bool insideTile = false;  // cut to the tile's rounded square
};

Shape box(float x0, float y0, float x1, float y1, float radius, Paint paint) {
    return {Shape::Kind::box, {{{x0, y0}, {x1, y1}}}, radius, paint};
}
Shape ellipse(float cx, float cy, float rx, float ry, Paint paint) {
    return {Shape::Kind::ellipse, {{{cx, cy}, {rx, ry}}}, 0.0f, paint};
}
Shape quad(Point a, Point b, Point c, Point d, Paint paint) {
    return {Shape::Kind::quad, {a, b, c, d}, 0.0f, paint, true};
}

constexpr float kSvgSide = 512.0f;
constexpr float kHorizon = 0.46f;
constexpr float kRoadTopHalf = 0.03f;     // half the road's width at the horizon
constexpr float kRoadBottomHalf = 0.48f;  // and at the bottom edge
constexpr Rgba kAccent = rgb(0xffc72e);   // the interface's own yellow
constexpr Rgba kLine = rgb(0xf2f2ee);

float roadHalfWidth(float y) {
    return kRoadTopHalf + (kRoadBottomHalf - kRoadTopHalf) * (y - kHorizon) / (1.0f - kHorizon);
}

// A stripe along the road at `offset` (in road half-widths from the centre), `width` wide.
Shape stripe(float y0, float y1, float offset, float width, Rgba colour) {
    auto at = [&](float y, float side) {
        return Point{0.5f + (offset + side * width * 0.5f) * roadHalfWidth(y), y};
    };
    return quad(at(y0, -1), at(y0, 1), at(y1, 1), at(y1, -1), solid(colour));
}

constexpr float kCarScale = 0.8f;
constexpr Point kCarAnchor{0.5f, 0.93f};

// Scales a shape by `k` about `anchor`, its blend with it.
void shrink(Shape& s, float k, Point anchor) {
    auto move = [&](Point& p) {
        p = {anchor.x + (p.x - anchor.x) * k, anchor.y + (p.y - anchor.y) * k};
    };
    if (s.kind == Shape::Kind::quad) {
        for (Point& p : s.p) move(p);
    } else if (s.kind == Shape::Kind::box) {
        move(s.p[0]);
        move(s.p[1]);
    } else {
        move(s.p[0]);
        s.p[1] = {s.p[1].x * k, s.p[1].y * k};
    }
    s.radius *= k;
    s.paint.y0 = anchor.y + (s.paint.y0 - anchor.y) * k;
    s.paint.y1 = anchor.y + (s.paint.y1 - anchor.y) * k;
}

std::vector<Shape> drawing() {
    std::vector<Shape> s;
    Shape tile =
        box(0.04f, 0.04f, 0.96f, 0.96f, 0.2f, {rgb(0x1f2a66), rgb(0xff8a4c), 0.04f, kHorizon});
    s.push_back(tile);
    Shape sun =
        ellipse(0.5f, kHorizon, 0.17f, 0.17f, {rgb(0xfff0a8), rgb(0xffb347), 0.3f, kHorizon});
    sun.insideTile = true;
    s.push_back(sun);
    s.push_back(quad({0.0f, kHorizon}, {1.0f, kHorizon}, {1.0f, 1.0f}, {0.0f, 1.0f},
                     {rgb(0x2f6b45), rgb(0x143823), kHorizon, 1.0f}));
    s.push_back(quad({0.5f - kRoadTopHalf, kHorizon}, {0.5f + kRoadTopHalf, kHorizon},
                     {0.5f + kRoadBottomHalf, 1.0f}, {0.5f - kRoadBottomHalf, 1.0f},
                     {rgb(0x59606e), rgb(0x2b2f38), kHorizon, 1.0f}));
    s.push_back(stripe(kHorizon, 1.0f, -0.86f, 0.07f, kLine));
    s.push_back(stripe(kHorizon, 1.0f, 0.86f, 0.07f, kLine));
    // Dashes that lengthen toward the viewer, as on a road in perspective.
    constexpr float kDashes[][2] = {{0.49f, 0.515f}, {0.55f, 0.60f}, {0.66f, 0.76f}};
    for (const auto& d : kDashes) s.push_back(stripe(d[0], d[1], 0.0f, 0.09f, kAccent));

    // The car from behind, as the player sees their own, drawn full size and then shrunk
    // toward the bottom of the road.
    const std::size_t car = s.size();
    s.push_back(ellipse(0.5f, 0.885f, 0.27f, 0.045f, solid(rgb(0x000000, 0.4f))));
    s.push_back(box(0.265f, 0.79f, 0.355f, 0.905f, 0.025f, solid(rgb(0x141519))));
    s.push_back(box(0.645f, 0.79f, 0.735f, 0.905f, 0.025f, solid(rgb(0x141519))));
    s.push_back(box(0.34f, 0.49f, 0.66f, 0.58f, 0.045f, solid(rgb(0xc8202c))));
    s.push_back(quad({0.345f, 0.53f}, {0.655f, 0.53f}, {0.715f, 0.67f}, {0.285f, 0.67f},
                     solid(rgb(0xc8202c))));
    s.back().insideTile = false;
    s.push_back(
        box(0.24f, 0.635f, 0.76f, 0.87f, 0.07f, {rgb(0xff5a4e), rgb(0xb3182a), 0.635f, 0.87f}));
    s.push_back(quad({0.375f, 0.525f}, {0.625f, 0.525f}, {0.665f, 0.625f}, {0.335f, 0.625f},
                     {rgb(0xb5e2ff), rgb(0x34507a), 0.525f, 0.625f}));
    s.back().insideTile = false;
    s.push_back(box(0.27f, 0.675f, 0.39f, 0.735f, 0.022f, solid(rgb(0xffd166))));
    s.push_back(box(0.61f, 0.675f, 0.73f, 0.735f, 0.022f, solid(rgb(0xffd166))));
    s.push_back(box(0.255f, 0.8f, 0.745f, 0.865f, 0.04f, solid(rgb(0x23242a))));
    s.push_back(box(0.435f, 0.745f, 0.565f, 0.79f, 0.01f, solid(rgb(0xf4f4f0))));
    for (std::size_t i = car; i < s.size(); ++i) shrink(s[i], kCarScale, kCarAnchor);
    return s;
}

bool inBox(const Shape& s, float x, float y) {
    const float cx = (s.p[0].x + s.p[1].x) * 0.5f, cy = (s.p[0].y + s.p[1].y) * 0.5f;
    const float hw = (s.p[1].x - s.p[0].x) * 0.5f, hh = (s.p[1].y - s.p[0].y) * 0.5f;
    const float dx = std::max(std::abs(x - cx) - (hw - s.radius), 0.0f);
    const float dy = std::max(std::abs(y - cy) - (hh - s.radius), 0.0f);
    return std::abs(x - cx) <= hw && std::abs(y - cy) <= hh &&
           dx * dx + dy * dy <= s.radius * s.radius;
}

bool inside(const Shape& s, const Shape& tile, float x, float y) {
    if (s.insideTile && !inBox(tile, x, y)) return false;
    switch (s.kind) {
        case Shape::Kind::box:
            return inBox(s, x, y);
        case Shape::Kind::ellipse: {
            const float dx = (x - s.p[0].x) / s.p[1].x, dy = (y - s.p[0].y) / s.p[1].y;
            return dx * dx + dy * dy <= 1.0f;
        }
        case Shape::Kind::quad: {
            bool anyLeft = false, anyRight = false;
            for (int i = 0; i < 4; ++i) {
                const Point a = s.p[i], b = s.p[(i + 1) % 4];
                const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                anyLeft |= cross < 0.0f;
                anyRight |= cross > 0.0f;
            }
            return !(anyLeft && anyRight);
        }
    }
    return false;
}

std::string hex(const Rgba& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(c.r * 255.0f)),
                  int(std::lround(c.g * 255.0f)), int(std::lround(c.b * 255.0f)));
    return text;
}

// A length or coordinate on the unit square, in SVG units.
double svg(float unit) {
    return double(unit) * kSvgSide;
}

void rectElement(std::ostream& out, const Shape& s) {
    out << "<rect x=\"" << svg(s.p[0].x) << "\" y=\"" << svg(s.p[0].y) << "\" width=\""
        << svg(s.p[1].x - s.p[0].x) << "\" height=\"" << svg(s.p[1].y - s.p[0].y) << "\" rx=\""
        << svg(s.radius) << "\"";
}

}  // namespace

std::vector<std::uint8_t> appIconPixels(int side) {
    const std::vector<Shape> shapes = drawing();
    // Enough samples a pixel that the small sizes keep their edges smooth.
    const int grid = side <= 64 ? 8 : 4;
    std::vector<std::uint8_t> pixels(std::size_t(side) * side * 4);
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            Rgba sum{0, 0, 0, 0};  // premultiplied
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx) {
                    const float x = (float(px) + (float(sx) + 0.5f) / float(grid)) / float(side);
                    const float y = (float(py) + (float(sy) + 0.5f) / float(grid)) / float(side);
                    Rgba c{0, 0, 0, 0};
                    for (const Shape& s : shapes) {
                        if (!inside(s, shapes.front(), x, y)) continue;
                        const Rgba p = s.paint.at(y);
                        c = {p.r * p.a + c.r * (1 - p.a), p.g * p.a + c.g * (1 - p.a),
                             p.b * p.a + c.b * (1 - p.a), p.a + c.a * (1 - p.a)};
                    }
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            const float n = float(grid * grid);
            const float alpha = sum.a / n;
            auto channel = [&](float premultiplied) {
                const float v = alpha > 0.0f ? premultiplied / n / alpha : 0.0f;
                return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            std::uint8_t* out = &pixels[(std::size_t(py) * side + px) * 4];
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = std::uint8_t(std::lround(alpha * 255.0f));
        }
    return pixels;
}

std::string appIconSvg() {
    const std::vector<Shape> shapes = drawing();
    std::ostringstream defs, body;
    defs << "<clipPath id=\"tile\">";
    rectElement(defs, shapes.front());
    defs << "/></clipPath>\n";
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        switch (s.kind) {
            case Shape::Kind::box:
                rectElement(body, s);
                break;
            case Shape::Kind::ellipse:
                body << "<ellipse cx=\"" << svg(s.p[0].x) << "\" cy=\"" << svg(s.p[0].y)
                     << "\" rx=\"" << svg(s.p[1].x) << "\" ry=\"" << svg(s.p[1].y) << "\"";
                break;
            case Shape::Kind::quad:
                body << "<polygon points=\"";
                for (const Point& p : s.p)
                    body << (&p == &s.p[0] ? "" : " ") << svg(p.x) << "," << svg(p.y);
                body << "\"";
                break;
        }
        if (s.paint.blends()) {
            defs << "<linearGradient id=\"g" << i
                 << "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" x2=\"0\" y1=\"" << svg(s.paint.y0)
                 << "\" y2=\"" << svg(s.paint.y1) << "\"><stop offset=\"0\" stop-color=\""
                 << hex(s.paint.top) << "\"/><stop offset=\"1\" stop-color=\""
                 << hex(s.paint.bottom) << "\"/></linearGradient>\n";
            body << " fill=\"url(#g" << i << ")\"";
        } else {
            body << " fill=\"" << hex(s.paint.top) << "\"";
            if (s.paint.top.a < 1.0f) body << " fill-opacity=\"" << s.paint.top.a << "\"";
        }
        if (s.insideTile) body << " clip-path=\"url(#tile)\"";
        body << "/>\n";
    }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSvgSide << "\" height=\""
        << kSvgSide << "\" viewBox=\"0 0 " << kSvgSide << " " << kSvgSide << "\">\n<defs>\n"
        << defs.str() << "</defs>\n"
        << body.str() << "</svg>\n";
    return out.str();
}

}  // namespace backend
