#include "content/scenes/UiTextures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace content::ui {

namespace {

constexpr int kSize = 64;
constexpr int kPillWidth = 4 * kSize;

// Coverage of a pixel by a shape given by its signed distance in pixels (negative inside).
float coverage(float distance) {
    // The edge is a ramp one pixel wide centred on the outline: distance -0.5 or less gives 1, 0
    // gives 0.5, and 0.5 or more gives 0. This is what smooths the edges, so distances must stay
    // in pixels of the picture being painted.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Signed distance for the 64-pixel square cell. kHalf is 31, so a clear pixel remains at the
// border: halfway up the left side, x = 0.5 gives 0.5 (clear) and x = 1.5 gives -0.5 (solid).
float roundedRect(float x, float y) {
    constexpr float kRadius = 18.0f, kHalf = kSize / 2.0f - 1.0f;
    // Folds the four corners into one and measures from the inner box, here 13 pixels from the
    // centre each way; taking the radius off afterwards grows that box back out with round
    // corners.
    const float qx = std::abs(x - kSize / 2.0f) - (kHalf - kRadius);
    const float qy = std::abs(y - kSize / 2.0f) - (kHalf - kRadius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           kRadius;
}

float pill(float x, float y) {
    constexpr float kRadius = kSize / 2.0f - 1.0f;
    // Nearest point on the pill's axis, which runs from x = 32 to x = 224. Between those the
    // distance depends on height alone; beyond them it is measured from the end point, which makes
    // the round ends.
    const float along = std::clamp(x, kSize / 2.0f, kPillWidth - kSize / 2.0f);
    return std::hypot(x - along, y - kSize / 2.0f) - kRadius;
}

float disc(float x, float y) {
    return std::hypot(x - kSize / 2.0f, y - kSize / 2.0f) - (kSize / 2.0f - 1.0f);
}

constexpr int kIconSize = 128;

using P = engine::Vec2;

float circle(P p, P c, float r) {
    return glm::length(p - c) - r;
}
// Here `half` is half the width and height, so {64, 40}, {36, 30} covers x 28 to 100 and y 10 to
// 70. Outside, the positive parts of q give the distance to the edge or corner; inside, the larger
// component is the nearest edge, negative.
float box(P p, P c, P half) {
    const P q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, P(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}
float segment(P p, P a, P b, float halfWidth) {
    const P pa = p - a, ba = b - a;
    // h is how far along a to b the nearest point lies; the clamp holds it to the ends, which
    // gives the stroke round caps. The points a and b must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}
// Signed distance to the line through u and v, negative on the inner side of a polygon of
// this winding (1 counter-clockwise, -1 clockwise).
float halfPlane(P p, P u, P v, float winding) {
    // The edge turned a quarter, pointing outwards. For u (0, 0), v (1, 0) and winding 1 it is (0,
    // -1), so points above the edge come out negative. Coinciding u and v have no direction to
    // normalize.
    const P n = glm::normalize(P(v.y - u.y, u.x - v.x)) * winding;
    return glm::dot(p - u, n);
}
// The sign of the cross product of two edges. The basket's corners (34, 94), (112, 94), (100, 54)
// give 78 * -40 = -3120, so -1, clockwise.
float winding(P a, P b, P c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
}
// A triangle, either winding: the largest of the distances to its three edges' half-planes
// (inside negative).
float triangle(P p, P a, P b, P c) {
    const float w = winding(a, b, c);
    return std::max({halfPlane(p, a, b, w), halfPlane(p, b, c, w), halfPlane(p, c, a, w)});
}
// A convex quadrilateral, corners in order: two triangles would leave a seam where they meet.
float quad(P p, P a, P b, P c, P d) {
    // Three corners settle the winding for the whole outline, which holds because the shape is
    // convex. A concave one would lose area, since a point has to be inside the four half-planes
    // together.
    const float w = winding(a, b, c);
    return std::max({halfPlane(p, a, b, w), halfPlane(p, b, c, w), halfPlane(p, c, d, w),
                     halfPlane(p, d, a, w)});
}
// Inside either shape is inside the union, so the smaller distance wins.
float unite(float a, float b) {
    return std::min(a, b);
}
// Negating b swaps its inside and outside. A point 10 deep in a and 3 deep in b gives max(-10, 3)
// = 3, so it is removed.
float cut(float a, float b) {
    return std::max(a, -b);
}

// Icons are drawn in a square of 128 pixels with y up, the centre at (64, 64).
float iconDistance(Icon icon, P p) {
    const P c(64.0f);
    switch (icon) {
        case Icon::Gear: {
            const P d = p - c;
            const float angle = std::atan2(d.y, d.x);
            const float teeth = std::cos(angle * 8.0f) > 0.2f ? 52.0f : 40.0f;
            return cut(glm::length(d) - teeth, circle(p, c, 18.0f));
        }
        case Icon::Question:
            return unite(cut(unite(cut(circle(p, {64, 82}, 30), circle(p, {64, 82}, 14)),
                                   segment(p, {64, 52}, {64, 38}, 8)),
                             box(p, {46, 70}, {18, 12})),
                         circle(p, {64, 18}, 9));
        case Icon::Skip:
            return unite(unite(triangle(p, {18, 24}, {18, 104}, {62, 64}),
                               triangle(p, {58, 24}, {58, 104}, {102, 64})),
                         box(p, {108, 64}, {6, 40}));
        case Icon::Speaker:
            return unite(
                unite(box(p, {30, 64}, {14, 18}), triangle(p, {26, 64}, {70, 108}, {70, 20})),
                cut(cut(circle(p, {70, 64}, 44), circle(p, {70, 64}, 34)),
                    box(p, {40, 64}, {40, 64})));
        case Icon::Note:
            return unite(unite(circle(p, {40, 30}, 18), box(p, {54, 70}, {4, 42})),
                         segment(p, {54, 110}, {92, 88}, 9));
        case Icon::Check:
            return unite(segment(p, {22, 66}, {52, 36}, 11), segment(p, {52, 36}, {106, 94}, 11));
        case Icon::Cross:
            return unite(segment(p, {28, 28}, {100, 100}, 11),
                         segment(p, {28, 100}, {100, 28}, 11));
        case Icon::Home:
            return cut(
                unite(triangle(p, {12, 66}, {64, 114}, {116, 66}), box(p, {64, 40}, {36, 30})),
                box(p, {64, 26}, {11, 18}));
        case Icon::Retry: {
            const float ring =
                cut(cut(circle(p, c, 46), circle(p, c, 30)), box(p, {96, 86}, {32, 22}));
            return unite(ring, triangle(p, {82, 112}, {82, 64}, {118, 88}));
        }
        case Icon::Burst: {
            const P d = p - c;
            const float angle = std::atan2(d.y, d.x);
            const float spike =
                40.0f + 20.0f * std::abs(std::cos(angle * 4.0f)) * std::abs(std::cos(angle * 4.0f));
            return glm::length(d) - spike;
        }
        case Icon::RoadEdge: {
            const float sides = unite(box(p, {12, 64}, {8, 60}), box(p, {116, 64}, {8, 60}));
            const float car = unite(box(p, {64, 64}, {16, 28}), box(p, {64, 64}, {20, 14}));
            const float arrows = unite(triangle(p, {40, 64}, {24, 80}, {24, 48}),
                                       triangle(p, {88, 64}, {104, 80}, {104, 48}));
            return unite(unite(sides, car), arrows);
        }
        case Icon::BigCar: {
            const float body = unite(box(p, {64, 60}, {50, 18}), box(p, {58, 84}, {28, 14}));
            const float wheels = unite(circle(p, {36, 40}, 13), circle(p, {92, 40}, 13));
            return cut(unite(body, wheels), box(p, {58, 86}, {20, 7}));
        }
        case Icon::Star: {
            // Folded into the half of one point's wedge, the outline is one edge from the tip to
            // the notch: the distance to that edge's line.
            const P d = p - c;
            const float sector = engine::kTwoPi / 5.0f;
            float a = std::atan2(d.x, d.y);  // 0 straight up
            a = std::fmod(std::fmod(a, sector) + sector, sector) - sector / 2.0f;
            constexpr float kOuter = 60.0f, kInner = 25.0f;
            // The edge from the tip (angle 0, kOuter) to the notch (angle sector/2, kInner).
            const P tip(0.0f, kOuter);
            const P notch(kInner * std::sin(sector / 2.0f), kInner * std::cos(sector / 2.0f));
            const P q(std::abs(glm::length(d) * std::sin(a)), glm::length(d) * std::cos(a));
            const P n = glm::normalize(P(notch.y - tip.y, tip.x - notch.x));
            return -glm::dot(q - tip, n);
        }
        case Icon::Hand:
            return unite(
                unite(box(p, {64, 44}, {28, 30}), segment(p, {52, 70}, {52, 112}, 9)),
                unite(segment(p, {70, 70}, {70, 104}, 9), segment(p, {88, 60}, {88, 92}, 8)));
        case Icon::Cart: {
            const float basket = quad(p, {34, 94}, {112, 94}, {100, 54}, {46, 54});
            const float frame = unite(
                segment(p, {10, 104}, {28, 104}, 7),
                unite(segment(p, {28, 104}, {46, 42}, 7), segment(p, {46, 42}, {102, 42}, 7)));
            const float wheels = unite(circle(p, {52, 22}, 11), circle(p, {96, 22}, 11));
            return unite(unite(basket, frame), wheels);
        }
        case Icon::Lock: {
            const float shackle = cut(cut(circle(p, {64, 78}, 30), circle(p, {64, 78}, 17)),
                                      box(p, {64, 60}, {40, 18}));
            const float body = box(p, {64, 44}, {38, 30}) - 6.0f;
            const float keyhole = unite(circle(p, {64, 50}, 9), box(p, {64, 36}, {4, 12}));
            return unite(shackle, cut(body, keyhole));
        }
        case Icon::Soon: {
            const float glass = unite(triangle(p, {34, 104}, {94, 104}, {64, 64}),
                                      triangle(p, {34, 24}, {94, 24}, {64, 64}));
            const float bars = unite(box(p, {64, 110}, {40, 7}), box(p, {64, 18}, {40, 7}));
            return unite(glass, bars);
        }
        case Icon::Dozer: {
            const float tracks =
                cut(cut(cut(box(p, {72, 30}, {34, 8}) - 8.0f, circle(p, {48, 30}, 6)),
                        circle(p, {72, 30}, 6)),
                    circle(p, {96, 30}, 6));
            const float body = unite(box(p, {76, 58}, {30, 12}),
                                     cut(box(p, {86, 86}, {16, 18}), box(p, {90, 90}, {8, 8})));
            const float blade = unite(quad(p, {6, 16}, {24, 16}, {28, 74}, {10, 80}),
                                      segment(p, {24, 44}, {48, 56}, 6));
            return unite(unite(tracks, body), blade);
        }
        case Icon::Laser: {
            const float emitter = cut(circle(p, {32, 32}, 22), circle(p, {32, 32}, 10));
            const float beam = segment(p, {46, 46}, {114, 114}, 8);
            const float glow =
                unite(segment(p, {34, 66}, {82, 114}, 3), segment(p, {66, 34}, {114, 82}, 3));
            return unite(unite(emitter, beam), glow);
        }
        case Icon::Bullet: {
            const float head = unite(circle(p, {64, 86}, 22), box(p, {64, 71}, {22, 15}));
            const float casing = unite(box(p, {64, 36}, {24, 16}), box(p, {64, 16}, {28, 5}));
            return unite(head, casing);
        }
        case Icon::SteeringWheel: {
            // Rim and hub, with the side spokes up and down and the lower spoke to the left.
            const float rim = cut(circle(p, c, 58), circle(p, c, 44));
            const float spokes =
                unite(segment(p, {64, 20}, {64, 108}, 7), segment(p, c, {20, 64}, 7));
            return unite(unite(rim, spokes), circle(p, c, 16));
        }
    }
    return 1.0f;
}

// The atlas: a row of the pill, the rounded rectangle and the disc, then rows of icons. Every
// picture starts on a multiple of the gutter and has a gutter of that width all round, its own
// edge mirrored into it: filtered and mipmapped down to a sixteenth, its edge then looks as if
// clamped, as in a texture of its own, and no neighbour shows.
constexpr int kIconCount = static_cast<int>(Icon::SteeringWheel) + 1;
constexpr int kIconColumns = 6;
constexpr int kIconPitch = kIconSize + 2 * kAtlasGutter;
constexpr int kIconTop = kSize + 2 * kAtlasGutter;  // under the first row
constexpr int kAtlasWidth = kIconColumns * kIconPitch;
// The division rounds up: 21 icons in 6 columns need (21 + 5) / 6 = 4 rows. The count relies on
// SteeringWheel being the last enumerator; an icon added after it would get no cell unless
// kIconCount follows.
constexpr int kAtlasHeight = kIconTop + (kIconCount + kIconColumns - 1) / kIconColumns * kIconPitch;

struct Cell {
    int x, y, width, height;  // the picture, inside its gutter
};

constexpr Cell kPillCell{kAtlasGutter, kAtlasGutter, kPillWidth, kSize};
// Three gutters: the pill's two and this cell's own left one. The disc's five follow the same way.
constexpr Cell kRoundedRectCell{kPillWidth + 3 * kAtlasGutter, kAtlasGutter, kSize, kSize};
constexpr Cell kDiscCell{kPillWidth + kSize + 5 * kAtlasGutter, kAtlasGutter, kSize, kSize};

// Icons fill the rows left to right in enum order. SteeringWheel is number 20, so column 20 % 6 =
// 2 and row 20 / 6 = 3, both counted from 0.
Cell iconCell(Icon icon) {
    const int n = static_cast<int>(icon);
    return {n % kIconColumns * kIconPitch + kAtlasGutter,
            kIconTop + n / kIconColumns * kIconPitch + kAtlasGutter, kIconSize, kIconSize};
}

// `distance` takes the pixel's centre in the cell, x right and y down.
template <class Distance>
void paintCell(engine::Texture& atlas, const Cell& cell, Distance distance) {
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            atlas.setPixel(cell.x + x, cell.y + y,
                           {1, 1, 1, coverage(distance(x + 0.5f, y + 0.5f))});
    // The gutter: each texel takes the picture's texel mirrored across the nearest edge.
    auto mirror = [](int at, int first, int size) {
        // With first 10 and size 64, texel 9 takes 10, 8 takes 11, and on the far side 74 takes
        // 73. The gutter must not be wider than the picture, or the reflection would leave it.
        if (at < first) return 2 * first - 1 - at;
        if (at >= first + size) return 2 * (first + size) - 1 - at;
        return at;
    };
    for (int y = cell.y - kAtlasGutter; y < cell.y + cell.height + kAtlasGutter; ++y)
        for (int x = cell.x - kAtlasGutter; x < cell.x + cell.width + kAtlasGutter; ++x) {
            const int fromX = mirror(x, cell.x, cell.width);
            const int fromY = mirror(y, cell.y, cell.height);
            // Sources lie within the picture, which is finished by now, so the order of gutter
            // texels does not matter. Corners are mirrored on both axes.
            if (fromX != x || fromY != y) atlas.setPixel(x, y, atlas.pixel(fromX, fromY));
        }
}

// Painted when first drawn or read, so a run that draws nothing never paints it.
const std::shared_ptr<const engine::Texture>& atlas() {
    static const std::shared_ptr<const engine::Texture> made = [] {
        auto t = engine::Texture::later(
            kAtlasWidth, kAtlasHeight, "interface atlas", [](engine::Texture& a) {
                // White under the clear texels too, so filtering at a picture's edge fades it,
                // never darkens it.
                for (int y = 0; y < a.height; ++y)
                    for (int x = 0; x < a.width; ++x) a.setPixel(x, y, {1, 1, 1, 0});
                paintCell(a, kPillCell, pill);
                paintCell(a, kRoundedRectCell, roundedRect);
                paintCell(a, kDiscCell, disc);
                for (int i = 0; i < kIconCount; ++i) {
                    const auto icon = static_cast<Icon>(i);
                    // Icons are drawn with y up.
                    paintCell(a, iconCell(icon), [icon](float x, float y) {
                        // The y passed in is already a pixel centre, so the top row's 0.5 becomes
                        // 127.5 without a further half-pixel shift.
                        return iconDistance(icon, P(x, kIconSize - y));
                    });
                }
            });
        t->repeat = false;
        t->whiteWithAlpha = true;
        // Shared as const once the flags are set, so users of the atlas cannot change it for each
        // other.
        return std::shared_ptr<const engine::Texture>(std::move(t));
    }();
    return made;
}

// Turns a cell into fractions of the atlas, from its top left to its bottom right corner. The
// gutter stays outside the rectangle, and only the texture's dimensions are read here.
engine::Sprite sprite(const Cell& cell) {
    const engine::Texture& t = *atlas();
    const engine::Vec2 size(t.width, t.height);
    return {atlas(),
            {engine::Vec2(cell.x, cell.y) / size,
             engine::Vec2(cell.x + cell.width, cell.y + cell.height) / size}};
}

}  // namespace

const std::shared_ptr<const engine::Texture>& interfaceAtlas() {
    return atlas();
}

engine::Sprite pillSprite() {
    return sprite(kPillCell);
}

engine::Sprite roundedRectSprite() {
    return sprite(kRoundedRectCell);
}

engine::Sprite discSprite() {
    return sprite(kDiscCell);
}

engine::Sprite iconSprite(Icon icon) {
    return sprite(iconCell(icon));
}

std::shared_ptr<const engine::Texture> iconTexture(Icon icon) {
    // Indexed by the enum's value, so it has to stay as long as kIconCount; a slot is empty until
    // its icon is first asked for.
    static std::shared_ptr<const engine::Texture> made[kIconCount];
    auto& t = made[static_cast<int>(icon)];
    if (t) return t;
    // Painted as in the atlas but alone, so a picture drawn before anything else (the boot
    // curtain's gear) does not wait for the whole atlas.
    auto picture =
        engine::Texture::later(kIconSize, kIconSize, "icon", [icon](engine::Texture& own) {
            for (int y = 0; y < kIconSize; ++y)
                for (int x = 0; x < kIconSize; ++x)
                    own.setPixel(
                        x, y,
                        {1, 1, 1,
                         coverage(iconDistance(icon, P(x + 0.5f, kIconSize - (y + 0.5f))))});
        });
    picture->repeat = false;
    picture->whiteWithAlpha = true;
    t = picture;
    return t;
}

}  // namespace content::ui

namespace content::ui {

// Textures are cached by exact size and radius, and entries are not dropped, so each new
// combination adds one for the rest of the run. Suits a fixed set of layouts rather than a size
// that changes continuously.
std::shared_ptr<const engine::Texture> cardTexture(engine::Vec2 size, float radius) {
    constexpr float kShrink = 4.0f;
    static std::vector<std::pair<engine::Vec3, std::shared_ptr<const engine::Texture>>> made;
    const engine::Vec3 key(size, radius);
    for (const auto& [k, t] : made)
        if (k == key) return t;
    // Dividing by 4 truncates and at least 8 texels are kept: 400 by 200 becomes 100 by 50, while
    // a width of 30 gives 7 and is raised to 8.
    const int w = std::max(8, static_cast<int>(size.x / kShrink));
    const int h = std::max(8, static_cast<int>(size.y / kShrink));
    // Limits the radius to half the shorter side less the clear border texel, so half - r below
    // cannot go negative. For 400 by 200 with radius 40 it is min(10, 49, 24) = 10.
    const float r = std::min({radius / kShrink, w / 2.0f - 1.0f, h / 2.0f - 1.0f});
    auto card = engine::Texture::later(w, h, "card", [r](engine::Texture& c) {
        const engine::Vec2 half(c.width / 2.0f - 1.0f, c.height / 2.0f - 1.0f);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // The same distance as in roundedRect, but with the half size taken from the
                // texture, since cards vary in size.
                const engine::Vec2 q =
                    glm::abs(engine::Vec2(x + 0.5f - c.width / 2.0f, y + 0.5f - c.height / 2.0f)) -
                    (half - r);
                const float d = glm::length(glm::max(q, engine::Vec2(0.0f))) +
                                std::min(std::max(q.x, q.y), 0.0f) - r;
                c.setPixel(x, y, {1, 1, 1, coverage(d)});
            }
    });
    card->repeat = false;
    card->whiteWithAlpha = true;
    made.emplace_back(key, card);
    return card;
}

std::shared_ptr<const engine::Texture> switchTexture(bool on) {
    static std::shared_ptr<const engine::Texture> made[2];
    auto& t = made[on ? 1 : 0];
    if (t) return t;
    // The same values as kGo and kMuted in UiKit.h; change them together if switches are to match
    // the rest of the interface.
    constexpr engine::Vec4 kOnTrack{0.25f, 0.84f, 0.42f, 1.0f};
    constexpr engine::Vec4 kOffTrack{0.72f, 0.75f, 0.82f, 1.0f};
    constexpr float kKnobInset = 6.0f;
    const engine::Vec4 track = on ? kOnTrack : kOffTrack;
    auto face = engine::Texture::later(
        kPillWidth, kSize, on ? "switch on" : "switch off", [on, track](engine::Texture& face) {
            // The centre of the pill's round end, 224 for on and 32 for off. The knob's radius is
            // 26 against the pill's 31, so an even rim of 5 texels shows around it.
            const float knobX = on ? kPillWidth - kSize / 2.0f : kSize / 2.0f;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kPillWidth; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float knob = coverage(std::hypot(px - knobX, py - kSize / 2.0f) -
                                                (kSize / 2.0f - kKnobInset));
                    engine::Vec4 c = glm::mix(track, engine::Vec4(1.0f), knob);
                    // The mix blends track and knob, both opaque, so the switch's outline comes
                    // from the pill's coverage alone.
                    c.a = coverage(pill(px, py));
                    face.setPixel(x, y, c);
                }
        });
    // whiteWithAlpha is not set here, unlike for the other textures, because the face carries its
    // colours in its texels.
    face->repeat = false;
    t = face;
    return t;
}

}  // namespace content::ui
