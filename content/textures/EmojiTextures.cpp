/*
 * Draws a set of round faces from simple shape tests, with no image files. For each pixel, face
 * averages a grid of points, and sample decides what each point hits: nothing, the rim, or skin
 * overlaid by cheeks, eyes and mouth. The mood index, from 0 to kEmojiCount - 1, picks the skin
 * tone and the shapes. Coordinates run from -1 to 1 with y down, so a larger y is lower on the
 * face.
 */
#include "content/textures/EmojiTextures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/textures/TexturePainter.h"

namespace content {

namespace {

constexpr int kSize = 128;
constexpr int kSamples = 4;  // per axis and pixel: smooth edges
constexpr float kFaceRadius = 0.94f;
constexpr float kRimWidth = 0.09f;
const Vec3 kRim(0.36f, 0.2f, 0.04f);
const Vec3 kInk(0.22f, 0.12f, 0.04f);
const Vec3 kMouth(0.55f, 0.08f, 0.1f);
const Vec3 kTongue(0.95f, 0.42f, 0.45f);
const Vec3 kTeeth(1.0f, 1.0f, 1.0f);
const Vec3 kCheek(1.0f, 0.5f, 0.45f);
const Vec3 kStar(1.0f, 0.95f, 0.7f);

// The face's colour rises from a dull straw to a glowing orange gold with the mood.
Vec3 faceColor(int mood, float y) {
    // Mood 0 gives 0 and mood 5 gives 1, so the count must stay above 1 to avoid dividing by zero.
    const float t = static_cast<float>(mood) / (kEmojiCount - 1);
    const Vec3 dull(0.86f, 0.8f, 0.5f), bright(1.0f, 0.72f, 0.12f);
    return glm::mix(dull, bright, t) * (1.08f - 0.16f * (y + 1.0f) * 0.5f);  // lit from above
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // Clamping the projection makes points beyond an end measure to that end, which rounds the
    // stroke's caps. The ends must differ, or this divides by zero.
    const float h = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * h);
}

bool inEllipse(Vec2 p, Vec2 c, Vec2 r) {
    const Vec2 q = (p - c) / r;
    return glm::dot(q, q) <= 1.0f;
}

// A ring arc about `c`: radius r, thickness w, between angles a0 and a1 (radians, y down).
bool onArc(Vec2 p, Vec2 c, float r, float w, float a0, float a1) {
    const Vec2 d = p - c;
    // atan2 returns -pi to pi, so an arc cannot cross the left-hand direction. With y down, 0.5 pi
    // points to the bottom: smiles use positive angles, arched eyes negative ones.
    const float a = std::atan2(d.y, d.x);
    return std::abs(glm::length(d) - r) <= w * 0.5f && a >= a0 && a <= a1;
}

bool inStar(Vec2 p, Vec2 c, float outer) {
    const Vec2 d = p - c;
    // The quarter turn puts angle 0 straight up, so one tip of the star points upwards.
    const float a = std::atan2(d.y, d.x) + std::numbers::pi_v<float> / 2.0f;
    const float sector = 2.0f * std::numbers::pi_v<float> / 5.0f;
    // Adding ten sectors keeps the fmod argument positive, as a can be as low as -pi/2. Halfway
    // between tips f is 0 and the radius falls to 0.45 of outer.
    const float f =
        std::abs(std::fmod(a + 10.0f * sector, sector) / sector * 2.0f - 1.0f);  // 1 at a tip
    return glm::length(d) <= glm::mix(outer * 0.45f, outer, f * f);
}

// Eyes: half-shut (0), dots (1), tall ovals (2), ovals with a shine (3), happy arches (4),
// stars (5).
bool eye(int mood, Vec2 p, Vec2 c, Vec3& colour) {
    // The colour is written only when the point is hit, so callers must not read it after a false
    // result.
    switch (mood) {
        case 0:
            if (segmentDistance(p, c - Vec2(0.16f, 0.0f), c + Vec2(0.16f, 0.0f)) < 0.045f)
                return colour = kInk, true;
            return inEllipse(p, c + Vec2(0.0f, 0.03f), {0.13f, 0.08f}) && p.y > c.y
                       ? (colour = kInk, true)
                       : false;
        case 1:
            return inEllipse(p, c, {0.1f, 0.1f}) ? (colour = kInk, true) : false;
        case 2:
            return inEllipse(p, c, {0.1f, 0.15f}) ? (colour = kInk, true) : false;
        case 3:
            // The shine lies inside the oval, so it has to be tested first or the ink would cover
            // it.
            if (inEllipse(p, c + Vec2(0.03f, -0.06f), {0.04f, 0.05f})) return colour = kTeeth, true;
            return inEllipse(p, c, {0.12f, 0.17f}) ? (colour = kInk, true) : false;
        case 4:
            return onArc(p, c + Vec2(0.0f, 0.06f), 0.14f, 0.08f, -std::numbers::pi_v<float>, 0.0f)
                       ? (colour = kInk, true)
                       : false;
        default:
            if (inStar(p, c, 0.14f)) return colour = kStar, true;
            return inStar(p, c, 0.22f) ? (colour = kMouth, true) : false;
    }
}

// Mouths: flat (0), a small smile (1), a smile (2), an open grin (3), a big grin with a tongue
// (4), the widest grin with teeth and tongue (5).
bool mouth(int mood, Vec2 p, Vec3& colour) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (mood) {
        case 0:
            return segmentDistance(p, {-0.26f, 0.45f}, {0.26f, 0.45f}) < 0.05f
                       ? (colour = kInk, true)
                       : false;
        case 1:
            return onArc(p, {0.0f, 0.05f}, 0.38f, 0.08f, 0.3f * pi, 0.7f * pi)
                       ? (colour = kInk, true)
                       : false;
        case 2:
            return onArc(p, {0.0f, 0.0f}, 0.5f, 0.09f, 0.2f * pi, 0.8f * pi) ? (colour = kInk, true)
                                                                             : false;
        default: {
            const float top = mood == 3 ? 0.26f : mood == 4 ? 0.2f : 0.14f;
            const float r = mood == 3 ? 0.46f : mood == 4 ? 0.56f : 0.64f;
            const Vec2 c(0.0f, top - 0.02f);
            // Cutting the ellipse off at top gives the open mouth its straight upper edge.
            if (p.y < top || !inEllipse(p, c, {r, r * 0.92f})) return false;
            colour = kMouth;
            // Later tests paint over earlier ones. For mood 5 the teeth end at y = 0.24 and the
            // tongue starts near 0.40, so the two never meet; the mouth's outline, tested above,
            // clips the tongue's lower part.
            if (mood == 5 && p.y < top + 0.1f) colour = kTeeth;
            if (mood >= 4 && inEllipse(p, c + Vec2(0.0f, r * 0.78f), {r * 0.5f, r * 0.34f}))
                colour = kTongue;
            return true;
        }
    }
}

// One sample of the face of `mood` at p in [-1, 1]² (y down): colour and coverage.
Vec4 sample(int mood, Vec2 p) {
    const float d = glm::length(p);
    if (d > kFaceRadius) return Vec4(0.0f);
    // Returning here keeps cheeks and features off the rim, which spans radii 0.85 to 0.94.
    if (d > kFaceRadius - kRimWidth) return Vec4(kRim, 1.0f);
    Vec3 c = faceColor(mood, p.y);
    if (mood >= 4 &&
        (inEllipse(p, {-0.55f, 0.2f}, {0.15f, 0.1f}) || inEllipse(p, {0.55f, 0.2f}, {0.15f, 0.1f})))
        c = glm::mix(c, kCheek, 0.6f);
    Vec3 feature;
    // Features replace the skin colour last, so they also cover the cheeks where they overlap.
    if (eye(mood, p, {-0.32f, -0.22f}, feature) || eye(mood, p, {0.32f, -0.22f}, feature) ||
        mouth(mood, p, feature))
        c = feature;
    return Vec4(c, 1.0f);
}

std::shared_ptr<const engine::Texture> face(int mood) {
    auto t = engine::Texture::later(
        kSize, kSize, "emoji" + std::to_string(mood), [mood](engine::Texture& t) {
            TexturePainter paint(t);
            paint.shadeAll([mood](int x, int y) {
                Vec4 sum(0.0f);
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const Vec2 at((x + (sx + 0.5f) / kSamples) / kSize,
                                      (y + (sy + 0.5f) / kSamples) / kSize);
                        const Vec4 s = sample(mood, at * 2.0f - 1.0f);
                        // Colour is weighted by coverage so that empty samples, which are black,
                        // do not darken the edge. With 8 of 16 samples on the rim, dividing by
                        // sum.w gives the plain rim colour at alpha 0.5.
                        sum += Vec4(Vec3(s) * s.w, s.w);
                    }
                const float cover = sum.w / (kSamples * kSamples);
                return cover > 0.0f ? Vec4(Vec3(sum) / sum.w, cover) : Vec4(0.0f);
            });
        });
    t->repeat = false;
    return t;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Texture>>& emojiPictures() {
    static const auto pictures = [] {
        std::vector<std::shared_ptr<const engine::Texture>> all;
        // The index in the list is the mood, so the order must stay ascending.
        for (int mood = 0; mood < kEmojiCount; ++mood) all.push_back(face(mood));
        return all;
    }();
    return pictures;
}

}  // namespace content
