#include "content/meshes/Props.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/Math.h"

namespace content::props {

namespace {
using engine::kTwoPi;
constexpr Vec4 kDarkGlass{0.12f, 0.15f, 0.2f, 1.0f};
constexpr Vec4 kDoor{0.3f, 0.2f, 0.12f, 1.0f};
constexpr Vec4 kSteel{0.45f, 0.47f, 0.5f, 1.0f};
constexpr Vec4 kSnow{0.95f, 0.97f, 1.0f, 1.0f};

// Places what is added inside its lifetime at `at`, turned by `turn` degrees about y.
class Place {
public:
    // The old transform is saved before it is replaced. Points are turned first, then moved to
    // `at`, then taken through the saved transform, so placements can nest.
    Place(MeshBuilder& b, const Vec3& at, float turn) : b_(b), saved_(b.transform()) {
        b.setTransform(saved_ * glm::translate(Mat4(1.0f), at) *
                       glm::mat4_cast(engine::angleAxis(turn, {0, 1, 0})));
    }
    ~Place() { b_.setTransform(saved_); }
    // A copy would restore the transform a second time, at the end of its own lifetime.
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

private:
    MeshBuilder& b_;
    Mat4 saved_;
};

void colour(MeshBuilder& b, const Vec4& c) {
    b.setColor(c);
}

// A horizontal ring of up to `n` points with radii jittered by `jitter`, kept convex (points
// that would dent it are dropped) so its faces stay flat and outward.
std::vector<Vec3> ring(Random& rng, const Vec3& centre, float radius, int n, float jitter) {
    std::vector<Vec3> r;
    const float turn = rng.range(0.0f, kTwoPi);
    for (int i = 0; i < n; ++i) {
        const float a = turn + kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        const float rr = radius * (1.0f + rng.range(-jitter, jitter));
        r.push_back(centre + Vec3(std::cos(a) * rr, 0.0f, std::sin(a) * rr));
    }
    // Removing a corner changes the angles at its neighbours, so the scan starts over after each
    // removal. A triangle cannot be dented, which is why it stops at three points.
    for (bool dented = true; dented && r.size() > 3;) {
        dented = false;
        for (std::size_t i = 0; i < r.size(); ++i) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping below
            // zero at i = 0.
            const Vec3& a = r[(i + r.size() - 1) % r.size()];
            const Vec3& c = r[(i + 1) % r.size()];
            const Vec3 e0 = r[i] - a, e1 = c - r[i];
            // The ring turns one way throughout (counter-clockwise in x-z); a corner turning
            // the other way is a dent.
            if (e0.z * e1.x - e0.x * e1.z > 0.0f) {
                r.erase(r.begin() + static_cast<std::ptrdiff_t>(i));
                dented = true;
                break;
            }
        }
    }
    return r;
}

// Keeps the count and order of the points, as loft() needs for its two polygons. A height
// difference from `centre` is scaled too, so pass a centre level with the ring. A point 10 out,
// with by = 0.5 and lift = 2, ends 5 out and 2 up.
std::vector<Vec3> scaled(const std::vector<Vec3>& ringPoints, const Vec3& centre, float by,
                         float lift) {
    std::vector<Vec3> r;
    for (const Vec3& p : ringPoints)
        r.push_back(centre + (p - centre) * by + Vec3(0.0f, lift, 0.0f));
    return r;
}
}  // namespace

// Gives the turn in degrees that points a front built on +z back toward x = 0. A position of
// exactly 0 takes the 90 degree side.
float faceRoad(float x) {
    return x > 0.0f ? -90.0f : 90.0f;
}

// One factor for the three channels changes brightness and mostly keeps the hue; the clamp stops
// bright colours at 1, as when 0.9 * 1.15 = 1.035. Alpha is untouched.
Vec4 vary(const Vec4& c, Random& rng, float amount) {
    const float k = 1.0f + rng.range(-amount, amount);
    return Vec4(glm::clamp(Vec3(c) * k, 0.0f, 1.0f), c.w);
}

void pine(MeshBuilder& b, const Vec3& base, float h, const Vec4& leaves, const Vec4& trunk,
          bool snowy) {
    colour(b, trunk);
    b.frustum(base, h * 0.05f, h * 0.04f, h * 0.25f, 5);
    // Three tiers, each narrower and higher; a snowy tree keeps snow on each tip.
    for (int tier = 0; tier < 3; ++tier) {
        // For h = 10 the tiers start at 1.8, 4.2 and 6.6 and end at 6.0, 7.9 and 9.8, so each
        // upper tier begins inside the one below and no gap shows.
        const float y = h * (0.18f + 0.24f * tier);
        const float r = h * (0.3f - 0.07f * tier);
        const float th = h * (0.42f - 0.05f * tier);
        colour(b, leaves);
        // A snowy tier is cut off at 65% of its height, where a full cone would have 35% of its
        // radius. The cap starts there slightly wider, at 36%, and supplies the remaining 35% of
        // the height, so the outline stays the same.
        b.frustum(base + Vec3(0, y, 0), r, snowy ? r * 0.35f : 0.0f, snowy ? th * 0.65f : th, 7,
                  0.3f * tier);
        if (snowy) {
            colour(b, kSnow);
            b.frustum(base + Vec3(0, y + th * 0.65f, 0), r * 0.36f, 0.0f, th * 0.35f, 7,
                      0.3f * tier);
        }
    }
}

void roundTree(MeshBuilder& b, const Vec3& base, float h, float crown, const Vec4& leaves,
               const Vec4& trunk) {
    colour(b, trunk);
    b.frustum(base, h * 0.07f, h * 0.05f, h * 0.55f, 5);
    colour(b, leaves);
    // The ball's vertical radius equals the distance from its centre to h, so the tree ends at
    // exactly h. The trunk stops at 0.55h; a crown of at least 0.25h is needed to reach down to
    // it.
    b.ball(base + Vec3(0, h - crown * 0.9f, 0), Vec3(crown, crown * 0.9f, crown), 1);
}

void birch(MeshBuilder& b, const Vec3& base, float h, const Vec4& leaves) {
    colour(b, {0.92f, 0.9f, 0.85f, 1.0f});
    b.frustum(base, h * 0.035f, h * 0.025f, h * 0.75f, 5);
    colour(b, leaves);
    // The crown spans 0.38h to 1.02h and swallows the trunk's end at 0.75h.
    b.ball(base + Vec3(0, h * 0.7f, 0), Vec3(h * 0.18f, h * 0.32f, h * 0.18f), 1);
}

void palm(MeshBuilder& b, Random& rng, const Vec3& base, float h, const Vec4& leaves,
          const Vec4& trunk) {
    // A bent trunk of three pieces leaning one way, fronds fanning from the top.
    const float lean = rng.range(0.0f, kTwoPi);
    const Vec3 dir(std::cos(lean), 0.0f, std::sin(lean));
    Vec3 p = base;
    colour(b, trunk);
    for (int i = 0; i < 3; ++i) {
        // The sideways step grows with each piece, which bends the trunk instead of merely tilting
        // it. The steps add up to 0.15h, so for h = 8 the top sits 1.2 to the side.
        const Vec3 next = p + Vec3(0, h / 3.0f, 0) + dir * (h * 0.025f * (i + 1));
        b.beam(p, next, h * (0.09f - 0.015f * i));
        p = next;
    }
    colour(b, leaves);
    constexpr int kFronds = 7;
    for (int i = 0; i < kFronds; ++i) {
        // Fronds are about 0.9 radians apart and move by at most 0.2 each, so neighbours keep
        // their order around the top.
        const float a = kTwoPi * i / kFronds + rng.range(-0.2f, 0.2f);
        const Vec3 out(std::cos(a), 0.0f, std::sin(a));
        const Vec3 mid = p + out * (h * 0.16f) + Vec3(0, h * 0.05f, 0);
        b.beam(p, mid, h * 0.05f);
        // The outer half droops: the frond rises 0.05h, then falls 0.12h, and its tip ends 0.07h
        // below the trunk's top.
        b.beam(mid, mid + out * (h * 0.14f) - Vec3(0, h * 0.12f, 0), h * 0.04f);
    }
    colour(b, {0.45f, 0.3f, 0.15f, 1.0f});
    b.ball(p, Vec3(h * 0.05f), 0);
}

void cactus(MeshBuilder& b, Random& rng, const Vec3& base, float h, const Vec4& c) {
    colour(b, c);
    const float r = h * 0.09f;
    b.frustum(base, r, r * 0.85f, h, 6);
    b.frustum(base + Vec3(0, h, 0), r * 0.85f, 0.0f, r, 6);
    // One or two arms: out, then up.
    const int arms = rng.range(1, 3);
    for (int i = 0; i < arms; ++i) {
        // The first arm goes to +x and a second one to -x, so two arms never share a side.
        const float side = i == 0 ? 1.0f : -1.0f;
        const float y = h * rng.range(0.35f, 0.55f);
        const Vec3 elbow = base + Vec3(side * h * 0.28f, y, 0.0f);
        b.beam(base + Vec3(0, y, 0), elbow, r * 1.2f);
        // The upright starts 0.6r below the elbow, half the thickness of the 1.2r bar, so it
        // covers the bar's end at the corner.
        b.frustum(elbow - Vec3(0, r * 0.6f, 0), r * 0.7f, r * 0.6f, h * rng.range(0.25f, 0.4f), 6);
    }
}

void acacia(MeshBuilder& b, Random& rng, const Vec3& base, float h, const Vec4& leaves,
            const Vec4& trunk) {
    colour(b, trunk);
    // The fork shifts by at most 0.06h along x, which leans the trunk a little.
    const Vec3 fork = base + Vec3(rng.range(-0.3f, 0.3f) * h * 0.2f, h * 0.55f, 0.0f);
    b.beam(base, fork, h * 0.08f);
    const Vec3 l = fork + Vec3(-h * 0.25f, h * 0.3f, h * 0.05f),
               r = fork + Vec3(h * 0.28f, h * 0.32f, -h * 0.04f);
    b.beam(fork, l, h * 0.05f);
    b.beam(fork, r, h * 0.05f);
    colour(b, leaves);
    // The flat umbrella crown.
    b.frustum((l + r) * 0.5f + Vec3(0, h * 0.02f, 0), h * 0.55f, h * 0.4f, h * 0.14f, 9);
}

void baobab(MeshBuilder& b, const Vec3& base, float h, const Vec4& leaves, const Vec4& trunk) {
    colour(b, trunk);
    b.frustum(base, h * 0.2f, h * 0.14f, h * 0.72f, 8);
    for (int i = 0; i < 5; ++i) {
        const float a = kTwoPi * i / 5.0f;
        // Branches start just below the trunk's top at 0.72h, so their lower ends are hidden. They
        // rise to 0.9h, within the crown's span of 0.85h to 1.05h.
        const Vec3 top = base + Vec3(0, h * 0.7f, 0);
        b.beam(top, top + Vec3(std::cos(a) * h * 0.25f, h * 0.2f, std::sin(a) * h * 0.25f),
               h * 0.05f);
    }
    colour(b, leaves);
    b.ball(base + Vec3(0, h * 0.95f, 0), Vec3(h * 0.32f, h * 0.1f, h * 0.32f), 1);
}

void jungleTree(MeshBuilder& b, Random& rng, const Vec3& base, float h, const Vec4& leaves,
                const Vec4& trunk) {
    colour(b, trunk);
    b.frustum(base, h * 0.06f, h * 0.04f, h * 0.85f, 6);
    // Buttress roots and three crowns at staggered heights.
    for (int i = 0; i < 4; ++i) {
        const float a = kTwoPi * i / 4.0f + 0.4f;
        // A root runs from 0.1h out on the ground to the trunk's axis at 0.12h, so its upper end
        // disappears inside the trunk.
        b.beam(base + Vec3(std::cos(a) * h * 0.1f, 0.0f, std::sin(a) * h * 0.1f),
               base + Vec3(0, h * 0.12f, 0), h * 0.03f);
    }
    for (int i = 0; i < 3; ++i) {
        // Higher crowns are smaller: the radii are 0.28h, 0.22h and 0.16h at heights 0.62h, 0.76h
        // and 0.90h. Each gets its own offset and shade.
        const float y = h * (0.62f + 0.14f * i);
        const float r = h * (0.28f - 0.06f * i);
        const Vec3 off(rng.range(-0.1f, 0.1f) * h, 0.0f, rng.range(-0.1f, 0.1f) * h);
        colour(b, vary(leaves, rng, 0.15f));
        b.ball(base + off + Vec3(0, y, 0), Vec3(r, r * 0.45f, r), 1);
    }
}

void bush(MeshBuilder& b, const Vec3& c, float r, const Vec4& col) {
    colour(b, col);
    // The ball reaches from 0.25r below `c` to 1.25r above it, so the bush is sunk a little into
    // the ground.
    b.ball(c + Vec3(0, r * 0.5f, 0), Vec3(r, r * 0.75f, r), 0);
}

void rock(MeshBuilder& b, Random& rng, const Vec3& c, float s, const Vec4& col) {
    colour(b, vary(col, rng, 0.1f));
    const auto lower = ring(rng, c, s, 6, 0.3f);
    // The top is made from the lower ring itself, so the counts match even when ring() dropped
    // points. For s = 2 the rock is 1 to 2.2 high.
    b.loft(lower, scaled(lower, c, rng.range(0.4f, 0.7f), s * rng.range(0.5f, 1.1f)));
}

void house(MeshBuilder& b, const Vec3& base, const Vec3& size, float roofHeight, float turn,
           const Vec4& wall, const Vec4& roof) {
    Place at(b, base, turn);
    const Vec3 h = size * 0.5f;
    colour(b, wall);
    b.box({-h.x, 0.0f, -h.z}, {h.x, size.y, h.z});
    // Gable roof with its ridge along x, a little eave all round.
    const float eave = 0.4f;
    colour(b, roof);
    // Profile points are (z, y). With a depth of 6 the eaves lie at z = -3.4 and 3.4.
    const std::array<Vec2, 3> gable{Vec2(-h.z - eave, size.y), Vec2(h.z + eave, size.y),
                                    Vec2(0.0f, size.y + roofHeight)};
    // Both half widths are equal, so the 0 and 1 heights have no effect on the shape; they only
    // need to differ.
    b.taperedPrism(gable, h.x + eave, h.x + eave, 0.0f, 1.0f);
    colour(b, kDoor);
    // The door starts inside the wall and stands 0.08 out of it, so the two surfaces do not share
    // a plane and flicker. Low walls shorten it: a height of 2 gives a door of 1.6.
    b.box({-0.5f, 0.0f, h.z - 0.05f}, {0.5f, std::min(2.1f, size.y * 0.8f), h.z + 0.08f});
    colour(b, kDarkGlass);
    // The windows stay clear of the door's 0.5 half width when size.x is above about 3.64.
    for (float x : {-h.x * 0.55f, h.x * 0.55f})
        b.box({x - 0.5f, size.y * 0.45f, h.z - 0.05f}, {x + 0.5f, size.y * 0.75f, h.z + 0.08f});
}

void tower(MeshBuilder& b, MeshBuilder* glow, Random& rng, const Vec3& base, const Vec3& size,
           const Vec4& c, const Vec4& window, float litShare) {
    const Vec3 h(size.x * 0.5f, size.y, size.z * 0.5f);
    colour(b, c);
    b.box(base + Vec3(-h.x, 0, -h.z), base + Vec3(h.x, h.y, h.z));
    // A roof block and a mast on the tall ones.
    b.box(base + Vec3(-h.x * 0.6f, h.y, -h.z * 0.6f),
          base + Vec3(h.x * 0.6f, h.y + 1.5f, h.z * 0.6f));
    // The roof block is built for any height; the mast needs a tower above 30 and stands on the
    // block.
    if (size.y > 30.0f) b.beam(base + Vec3(0, h.y + 1.5f, 0), base + Vec3(0, h.y + 7.0f, 0), 0.3f);
    // Without a glow builder the windows go into the tower's own mesh, and its current colour
    // changes with them.
    MeshBuilder& w = glow ? *glow : b;
    constexpr float kFloor = 3.2f, kColumn = 2.6f, kProud = 0.06f;
    // The lowest storey stays without windows. A height of 32 gives 10 - 1 = 9 rows, the last from
    // 28.8 to 30.56; a tower below 6.4 gets none.
    const int floors = static_cast<int>(size.y / kFloor) - 1;
    for (int face = 0; face < 4; ++face) {
        const bool alongX = face < 2;
        const float span = alongX ? size.x : size.z;
        const int cols = std::max(1, static_cast<int>(span / kColumn));
        // Faces 0 and 1 are the -z and +z walls, 2 and 3 the -x and +x walls. kProud holds the
        // panes just off the wall so they do not fight it for depth.
        const float out = (face % 2 ? 1.0f : -1.0f) * ((alongX ? h.z : h.x) + kProud);
        for (int f = 0; f < floors; ++f)
            for (int k = 0; k < cols; ++k) {
                // A draw above litShare leaves the cell as bare wall; unlit windows are not
                // modelled. Lit cells take one more draw for their shade.
                if (rng.value() > litShare) continue;
                // A pane fills the middle 60% of its column, leaving a fifth of the column free on
                // either side.
                const float u0 = -span * 0.5f + span * (k + 0.2f) / cols,
                            u1 = -span * 0.5f + span * (k + 0.8f) / cols;
                const float y0 = kFloor * (f + 1.0f), y1 = y0 + kFloor * 0.55f;
                w.setColor(vary(window, rng, 0.15f));
                const std::array<Vec3, 4> q =
                    alongX
                        ? std::array<Vec3, 4>{base + Vec3(u0, y0, out), base + Vec3(u1, y0, out),
                                              base + Vec3(u1, y1, out), base + Vec3(u0, y1, out)}
                        : std::array<Vec3, 4>{base + Vec3(out, y0, u0), base + Vec3(out, y0, u1),
                                              base + Vec3(out, y1, u1), base + Vec3(out, y1, u0)};
                // `out` carries the wall's sign, so the hint points away from the tower on all
                // four sides.
                w.faceToward(q, alongX ? Vec3(0, 0, out) : Vec3(out, 0, 0));
            }
    }
}

void barn(MeshBuilder& b, const Vec3& base, float turn, const Vec4& wall, const Vec4& roof) {
    Place at(b, base, turn);
    colour(b, wall);
    b.box({-4.0f, 0.0f, -3.0f}, {4.0f, 4.0f, 3.0f});
    // Gambrel roof: two pitches each side.
    colour(b, roof);
    // The points go round a convex outline: steep from 4 to 6, then shallow up to the ridge at 7.
    // The roof overhangs the walls by 0.3 on each side.
    const std::array<Vec2, 5> gambrel{Vec2(-3.3f, 4.0f), Vec2(3.3f, 4.0f), Vec2(2.4f, 6.0f),
                                      Vec2(0.0f, 7.0f), Vec2(-2.4f, 6.0f)};
    b.taperedPrism(gambrel, 4.3f, 4.3f, 0.0f, 1.0f);
    colour(b, {0.95f, 0.93f, 0.88f, 1.0f});
    b.box({-1.4f, 0.0f, 2.95f}, {1.4f, 3.2f, 3.08f});
    // Darkens the colour by 30%; the added 0.3 brings an alpha of 1 back to 1.
    colour(b, wall * 0.7f + Vec4(0, 0, 0, 0.3f));
    // The door stands 0.04 in front of the pale panel and is 0.2 narrower per side and 0.2 lower,
    // so the panel shows as a frame.
    b.box({-1.2f, 0.0f, 3.0f}, {1.2f, 3.0f, 3.12f});
}

void silo(MeshBuilder& b, const Vec3& base, float r, float h, const Vec4& c, const Vec4& cap) {
    colour(b, c);
    b.frustum(base, r, r, h, 10);
    colour(b, cap);
    // The ball is centred on the rim, so its lower half is hidden in the silo and the total height
    // is h + 0.7r.
    b.ball(base + Vec3(0, h, 0), Vec3(r, r * 0.7f, r), 1);
}

void windmill(MeshBuilder& b, const Vec3& base, float h, float turn, float sailTurn,
              const Vec4& body, const Vec4& sails) {
    Place at(b, base, turn);
    colour(b, body);
    b.frustum({0, 0, 0}, h * 0.2f, h * 0.12f, h * 0.8f, 8);
    colour(b, {0.3f, 0.22f, 0.18f, 1.0f});
    b.frustum({0, h * 0.8f, 0}, h * 0.14f, 0.0f, h * 0.18f, 8);
    // Four sails on the hub, facing +z.
    const Vec3 hub(0, h * 0.8f, h * 0.17f);
    colour(b, sails);
    for (int i = 0; i < 4; ++i) {
        const float a = glm::radians(sailTurn) + kTwoPi * i / 4.0f;
        const Vec3 d(std::cos(a), std::sin(a), 0.0f);
        b.beam(hub, hub + d * (h * 0.55f), h * 0.025f);
        // `side` is d turned a quarter circle in the sail plane. The 0.08h wide bar, offset by
        // 0.05h, covers 0.01h to 0.09h from the spar, so the cloth lies on one side of it.
        const Vec3 side(-d.y, d.x, 0.0f);
        b.beam(hub + d * (h * 0.12f) + side * (h * 0.05f),
               hub + d * (h * 0.55f) + side * (h * 0.05f), h * 0.08f);
    }
}

void hut(MeshBuilder& b, const Vec3& base, float r, const Vec4& wall, const Vec4& thatch) {
    colour(b, wall);
    b.frustum(base, r, r, r * 0.9f, 8);
    colour(b, thatch);
    // The thatch overhangs the wall by 0.3r and brings the hut to a height of 2r.
    b.frustum(base + Vec3(0, r * 0.9f, 0), r * 1.3f, 0.0f, r * 1.1f, 8);
}

void sailboat(MeshBuilder& b, const Vec3& base, float length, const Vec4& hull, const Vec4& sail) {
    Place at(b, base, 0.0f);
    colour(b, hull);
    const float h = length * 0.5f;
    const std::array<Vec2, 4> keel{Vec2(-h, -0.2f), Vec2(h, -0.2f), Vec2(h * 1.2f, 0.6f),
                                   Vec2(-h * 1.05f, 0.6f)};
    // The hull widens from 0.13 of the length at the bottom to 0.2 at the rim. Its bottom lies 0.2
    // below base, so a base at water level leaves it partly submerged.
    b.taperedPrism(keel, length * 0.13f, length * 0.2f, -0.2f, 0.6f);
    colour(b, sail);
    const std::array<Vec3, 3> canvas{Vec3(0.0f, 0.7f, -h * 0.65f), Vec3(0.0f, 0.7f, h * 0.75f),
                                     Vec3(0.0f, length * 1.1f, 0.0f)};
    // The same triangle is added twice, with the inside point on opposite sides, because a single
    // face would vanish from behind when back faces are culled.
    b.face(canvas, {1.0f, 2.0f, 0.0f});
    b.face(canvas, {-1.0f, 2.0f, 0.0f});
}

void castleTower(MeshBuilder& b, const Vec3& base, float r, float h, const Vec4& stone,
                 const Vec4& roof) {
    colour(b, stone);
    b.frustum(base, r, r * 0.92f, h, 8);
    b.frustum(base + Vec3(0, h, 0), r * 1.1f, r * 1.1f, 0.8f, 8);
    colour(b, roof);
    b.frustum(base + Vec3(0, h + 0.8f, 0), r * 1.2f, 0.0f, r * 2.2f, 8);
    colour(b, kDarkGlass);
    // The slit starts inside the wall and ends 0.1 beyond 0.95r, so it shows on the -z side
    // despite the tower's taper.
    b.box(base + Vec3(-0.4f, h * 0.6f, -r * 0.95f - 0.1f),
          base + Vec3(0.4f, h * 0.6f + 1.3f, -r * 0.8f));
}

void container(MeshBuilder& b, const Vec3& base, float turn, const Vec4& c) {
    Place at(b, base, turn);
    colour(b, c);
    b.box({-1.25f, 0.0f, -3.0f}, {1.25f, 2.6f, 3.0f});
    colour(b, c * 0.75f + Vec4(0, 0, 0, 0.25f));
    // One box across the full width makes a rib on both long sides, standing 0.05 out of the wall.
    for (float z : {-2.0f, -0.7f, 0.7f, 2.0f})
        b.box({-1.3f, 0.2f, z - 0.15f}, {1.3f, 2.4f, z + 0.15f});
}

void gantryCrane(MeshBuilder& b, const Vec3& base, float h, float turn, const Vec4& c) {
    Place at(b, base, turn);
    colour(b, c);
    // Four legs, a deck across them and a boom reaching out along -x (over the water side).
    for (float x : {-4.0f, 4.0f})
        for (float z : {-3.0f, 3.0f}) b.beam({x, 0, z}, {x * 0.8f, h, z}, 0.7f);
    b.box({-5.0f, h, -3.5f}, {5.0f, h + 1.2f, 3.5f});
    b.box({-22.0f, h + 1.2f, -1.0f}, {9.0f, h + 2.6f, 1.0f});
    b.beam({0, h + 2.6f, 0}, {0, h + 9.0f, 0}, 0.6f);
    // The stays run from the mast's top at h + 9 down to the boom's upper face at h + 2.6.
    b.beam({0, h + 9.0f, 0}, {-20.0f, h + 2.6f, 0}, 0.25f);
    b.beam({0, h + 9.0f, 0}, {8.0f, h + 2.6f, 0}, 0.25f);
    colour(b, {0.2f, 0.2f, 0.22f, 1.0f});
    b.box({-1.5f, h - 1.0f, -1.5f}, {1.5f, h, 1.5f});
}

void tank(MeshBuilder& b, const Vec3& base, float r, float h, const Vec4& c) {
    colour(b, c);
    b.frustum(base, r, r, h, 12);
    // The lid starts at the wall's radius, so the two meet without a step, and rises by a quarter
    // of r.
    b.frustum(base + Vec3(0, h, 0), r, r * 0.3f, r * 0.25f, 12);
    colour(b, kSteel);
    b.beam(base + Vec3(r, 0, 0), base + Vec3(r * 0.2f, h + r * 0.25f, r * 0.98f), 0.2f);
}

void lampPost(MeshBuilder& b, MeshBuilder& glow, const Vec3& base, float h, float turn,
              const Vec4& pole, const Vec4& light) {
    Place at(b, base, turn);
    // Pole and lamp live in different builders, each with its own transform, so both must be
    // placed for the lamp to sit on the arm.
    Place atGlow(glow, base, turn);
    colour(b, pole);
    b.beam({0, 0, 0}, {0, h, 0}, 0.18f);
    b.beam({0, h, 0}, {0, h + 0.3f, 1.8f}, 0.14f);
    glow.setColor(light);
    // The lamp encloses the end of the arm, which reaches z = 1.8.
    glow.box({-0.3f, h + 0.05f, 1.6f}, {0.3f, h + 0.25f, 2.3f});
}

void pylon(MeshBuilder& b, const Vec3& base, float h, const Vec4& c) {
    colour(b, c);
    // The legs close from 1.2 to 0.3 off the axis at the top.
    for (float x : {-1.2f, 1.2f}) b.beam(base + Vec3(x, 0, 0), base + Vec3(x * 0.25f, h, 0), 0.25f);
    for (float y : {h * 0.6f, h * 0.85f})
        b.beam(base + Vec3(-2.5f, y, 0), base + Vec3(2.5f, y, 0), 0.2f);
}

void dome(MeshBuilder& b, const Vec3& base, float r, const Vec4& c) {
    colour(b, c);
    // The centre is at ground level, so the upper half shows and stands 0.8r high.
    b.ball(base, Vec3(r, r * 0.8f, r), 2);
    colour(b, c * 0.6f + Vec4(0, 0, 0, 0.4f));
    b.frustum(base, r * 1.02f, r * 1.02f, r * 0.12f, 16);
}

void rocket(MeshBuilder& b, MeshBuilder& glow, const Vec3& base, float h, const Vec4& body,
            const Vec4& trim) {
    const float r = h * 0.07f;
    colour(b, kSteel);
    b.box(base + Vec3(-r * 3, 0, -r * 3), base + Vec3(r * 3, h * 0.05f, r * 3));
    b.beam(base + Vec3(r * 2.2f, 0, 0), base + Vec3(r * 2.2f, h * 0.9f, 0), r * 0.5f);
    colour(b, body);
    // The body starts on top of the pad at 0.05h and ends at 0.75h, where the nose takes over and
    // reaches exactly h.
    b.frustum(base + Vec3(0, h * 0.05f, 0), r, r, h * 0.7f, 10);
    colour(b, trim);
    b.frustum(base + Vec3(0, h * 0.75f, 0), r, 0.0f, h * 0.25f, 10);
    for (int i = 0; i < 3; ++i) {
        const float a = kTwoPi * i / 3.0f;
        const Vec3 d(std::cos(a), 0.0f, std::sin(a));
        // A fin is two bars from the same foot: one climbs the body, the other reaches out to 2r.
        b.beam(base + Vec3(0, h * 0.06f, 0) + d * r, base + Vec3(0, h * 0.2f, 0) + d * (r * 0.9f),
               r * 0.25f);
        b.beam(base + Vec3(0, h * 0.06f, 0) + d * r, base + Vec3(0, h * 0.06f, 0) + d * (r * 2.0f),
               r * 0.25f);
    }
    glow.setColor({1.0f, 0.6f, 0.2f, 1.0f});
    glow.frustum(base + Vec3(0, h * 0.05f, 0), r * 0.8f, r * 0.4f, -h * 0.04f, 8);
}

void dish(MeshBuilder& b, const Vec3& base, float s, float turn, const Vec4& c) {
    Place at(b, base, turn);
    colour(b, kSteel);
    b.beam({0, 0, 0}, {0, s * 0.8f, 0}, s * 0.12f);
    colour(b, c);
    // The bowl tilted up toward the sky, seen as a shallow upturned cone.
    const Mat4 saved = b.transform();
    // The tilt is applied before the lift, so the bowl pivots on the top of the post.
    b.setTransform(saved * glm::translate(Mat4(1.0f), Vec3(0, s * 0.8f, 0)) *
                   glm::mat4_cast(engine::angleAxis(-35.0f, {1, 0, 0})));
    b.frustum({0, 0, 0}, s * 0.12f, s, s * 0.35f, 10);
    b.beam({0, 0, 0}, {0, s * 0.7f, 0}, s * 0.05f);
    b.setTransform(saved);
}

void mesa(MeshBuilder& b, Random& rng, const Vec3& base, float r, float h, const Vec4& rockA,
          const Vec4& rockB) {
    // Banded layers, each a little narrower: the stepped outline of a table mountain.
    constexpr int kBands = 3;
    auto lower = ring(rng, base, r, 9, 0.25f);
    float y = 0.0f;
    for (int i = 0; i < kBands; ++i) {
        const float bh = h / kBands;
        colour(b, i % 2 ? rockB : rockA);
        // The centre rises with y to stay level with the ring; otherwise scaled() would shrink the
        // height as well. The last band narrows less, which gives a steeper top.
        auto upper = scaled(lower, base + Vec3(0, y, 0), i + 1 == kBands ? 0.9f : 0.82f, bh);
        b.loft(lower, upper);
        // Stepping in by 2% leaves a ledge. For r = 100 the bands run from 100 to 82, 80.4 to 65.9
        // and 64.6 to 58.1.
        lower = scaled(upper, base + Vec3(0, y + bh, 0), 0.98f, 0.0f);
        y += bh;
    }
}

void mountain(MeshBuilder& b, Random& rng, const Vec3& base, float r, float h, const Vec4& rockC,
              const Vec4& snow, float snowLine) {
    colour(b, vary(rockC, rng, 0.08f));
    const auto lower = ring(rng, base, r, 8, 0.2f);
    // The peak moves by at most 0.15r along each axis, while the ring's points are at least 0.8r
    // from the centre.
    const Vec3 peak = base + Vec3(rng.range(-0.15f, 0.15f) * r, h, rng.range(-0.15f, 0.15f) * r);
    // Points slide along straight lines to the peak, so the snow continues the slope of the rock.
    // With h = 100, t = 0.7 gives a ring at height 70 with 30% of the base's size.
    const auto at = [&](float t) {
        std::vector<Vec3> ringAt;
        for (const Vec3& p : lower) ringAt.push_back(glm::mix(p, peak, t));
        return ringAt;
    };
    if (snowLine >= 1.0f) {
        // loft() needs equal counts, so the summit is the peak repeated once per ring point. At a
        // snow line of 1 or more the whole mountain is rock.
        b.loft(lower, std::vector<Vec3>(lower.size(), peak));
        return;
    }
    const auto mid = at(snowLine);
    b.loft(lower, mid);
    colour(b, snow);
    b.loft(mid, std::vector<Vec3>(lower.size(), peak));
}

}  // namespace content::props
