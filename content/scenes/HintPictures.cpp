#include "content/scenes/HintPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/Math.h"

namespace content {

namespace {

using P = engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int kSamples = 2;  // per axis and pixel, for the hard edges of creases and fills
const Vec3 kInk(0.08f, 0.09f, 0.16f);
const Vec3 kGlove(1.0f, 1.0f, 1.0f);
const Vec3 kGloveShade(0.8f, 0.84f, 0.93f);
const Vec3 kCuff(0.2f, 0.62f, 1.0f);
const Vec3 kGlow(1.0f, 0.78f, 0.18f);
const Vec3 kArrowFill(1.0f, 0.78f, 0.18f);

float circle(P p, P c, float r) {
    return glm::length(p - c) - r;
}
float roundBox(P p, P c, P half, float r) {
    const P q = glm::abs(p - c) - half + P(r);
    return glm::length(glm::max(q, P(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float capsule(P p, P a, P b, float r) {
    const P pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
float triangle(P p, P a, P b, P c) {
    const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
    auto edge = [&p, winding](P u, P v) {
        const P n = glm::normalize(P(v.y - u.y, u.x - v.x)) * winding;
        return glm::dot(p - u, n);
    };
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}
// Lays a colour of coverage `a` over `below`, both with straight alpha.
Vec4 over(const Vec4& below, const Vec3& c, float a) {
    const float out = a + below.a * (1.0f - a);
    if (out <= 0.0f) return Vec4(0.0f);
    return Vec4((c * a + Vec3(below) * below.a * (1.0f - a)) / out, out);
}
float cover(float distance, float softness = 1.0f) {
    return std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
}

// A picture of w × h pixels whose colour at a point (pixels, y up) is `at`, supersampled;
// only the columns from x0 to x1 hold anything, the rest is left clear. The texture's first
// column is the picture's column `left`. Painted when first drawn, so a run that draws no hint
// never paints one.
std::shared_ptr<const engine::Texture> draw(int w, int h, const std::string& name,
                                            std::function<Vec4(P)> at, int x0 = 0,
                                            int x1 = std::numeric_limits<int>::max(),
                                            int left = 0) {
    auto paint = [at = std::move(at), x0, x1, left](engine::Texture& t) {
        const int w = t.width, h = t.height;
        std::fill(t.pixels.begin(), t.pixels.end(), 0);
        for (int y = 0; y < h; ++y)
            for (int x = std::max(x0 - left, 0); x < std::min(x1 - left, w); ++x) {
                Vec4 sum(0.0f);
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const Vec4 s = at(
                            P(left + x + (sx + 0.5f) / kSamples, h - y - (sy + 0.5f) / kSamples));
                        sum += Vec4(Vec3(s) * s.a, s.a);
                    }
                const float a = sum.a / (kSamples * kSamples);
                t.setPixel(x, y, a > 0.0f ? Vec4(Vec3(sum) / sum.a, a) : Vec4(0.0f));
            }
    };
    auto t = engine::Texture::later(w, h, name, std::move(paint));
    t->repeat = false;
    return t;
}

// ---- the hand, in its own units with the fingertip at the origin, pointing up ----

constexpr float kOutline = 5.0f;

float indexFinger(P p) {
    return capsule(p, {0, -11}, {0, -58}, 11);
}
float palm(P p) {
    return roundBox(p, {14, -88}, {28, 27}, 15);
}
float knuckle(P p, int i) {
    const P centres[] = {{22, -62}, {36, -67}, {47, -76}};
    const float radii[] = {11.5f, 10.5f, 9.5f};
    return circle(p, centres[i], radii[i]);
}
float thumb(P p) {
    return capsule(p, {-6, -96}, {-22, -70}, 10);
}
float cuff(P p) {
    return roundBox(p, {15, -125}, {24, 12}, 5);
}
float glove(P p) {
    float d = std::min({indexFinger(p), palm(p), thumb(p)});
    for (int i = 0; i < 3; ++i) d = std::min(d, knuckle(p, i));
    return d;
}

// One sample of the hand at p, with the glove's shading; `below` is what lies under it.
Vec4 hand(P p, Vec4 below) {
    if (p.x < -40 || p.x > 65 || p.y < -145 || p.y > 20) return below;  // clear of every part
    const float c = cuff(p);
    const float g = glove(p);
    const float silhouette = std::min(c, g);
    if (silhouette > kOutline) return below;
    Vec4 out = over(below, kInk, cover(silhouette - kOutline));
    Vec3 fill =
        c < g ? kCuff : glm::mix(kGlove, kGloveShade, std::clamp((p.x + 10) / 90, 0.f, 1.f));
    // The creases of the curled fingers and of the thumb against the palm.
    for (int i = 0; i < 3 && g < 0.0f; ++i)
        if (std::abs(knuckle(p, i)) < 1.6f && palm(p) < -1.0f) fill = kInk;
    if (g < 0.0f && std::abs(thumb(p)) < 1.6f && palm(p) < -1.0f) fill = kInk;
    if (g < 0.0f && std::abs(indexFinger(p)) < 1.6f && palm(p) < -1.0f) fill = kInk;
    return over(out, fill, cover(silhouette));
}

constexpr int kHandWidth = 300, kHandHeight = 190;
constexpr float kTravel = 120.0f;  // of the drag, in pixels
constexpr float kHandScale = 0.95f;
constexpr float kLift = 22.0f;
constexpr float kTipY = 165.0f;

// Frames 0 to 2 come down on the right; from frame 2 the finger is down and drags left.
float liftOf(int frame) {
    return std::max(0.0f, 1.0f - frame / 2.0f);
}
P tipOf(int frame) {
    const float slide = std::clamp((frame - 2) / 7.0f, 0.0f, 1.0f);
    const float eased = slide * slide * (3.0f - 2.0f * slide);
    return {kHandWidth / 2.0f + kTravel / 2.0f - kTravel * eased, kTipY};
}
// The columns the hand, its glow and its shadow can reach around the fingertip.
constexpr int kHandReachLeft = 45, kHandReachRight = 72;
// A frame's texture starts and ends on a multiple of this, with a clear column of it past the
// reach each side: the first three mip levels then average the same texels as a whole frame's,
// and the clamped edges are clear.
constexpr int kHandCropStep = 8;

Vec4 handFrame(int frame, P p) {
    const float lift = liftOf(frame);
    const P tip = tipOf(frame);
    Vec4 out(0.0f);
    if (lift == 0.0f) {
        // The glow of the contact and a ring around it.
        out = over(out, kGlow, 0.7f * cover(circle(p, tip, 20.0f), 6.0f));
        out = over(out, Vec3(1.0f), cover(std::abs(circle(p, tip, 28.0f)) - 3.0f));
    } else {
        out = over(out, kInk, 0.25f * cover(circle(p, tip, 14.0f), 8.0f));  // the finger's shadow
    }
    const float scale = kHandScale * (1.0f + 0.1f * lift);
    const P local = (p - tip - P(0.0f, kLift * lift)) / scale;
    return hand(local, out);
}

}  // namespace

const std::vector<engine::Sprite>& handFrames() {
    static const std::vector<engine::Sprite> frames = [] {
        std::vector<engine::Sprite> f;
        for (int i = 0; i < kHandFrameCount; ++i) {
            const int x0 = static_cast<int>(tipOf(i).x) - kHandReachLeft;
            const int x1 = static_cast<int>(tipOf(i).x) + kHandReachRight;
            const int left = std::max(0, (x0 / kHandCropStep - 1) * kHandCropStep);
            const int right = std::min(
                kHandWidth, ((x1 + kHandCropStep - 1) / kHandCropStep + 1) * kHandCropStep);
            const int w = right - left;
            auto t = draw(
                w, kHandHeight, "hand" + std::to_string(i), [i](P p) { return handFrame(i, p); },
                x0, x1, left);
            const float u0 = -static_cast<float>(left) / static_cast<float>(w);
            f.push_back(
                {std::move(t), {{u0, 0.0f}, {u0 + static_cast<float>(kHandWidth) / w, 1.0f}}});
        }
        return f;
    }();
    return frames;
}

std::shared_ptr<const engine::Texture> hintArrow(bool pointsRight) {
    static std::shared_ptr<const engine::Texture> made[2];
    auto& t = made[pointsRight ? 1 : 0];
    if (t) return t;
    constexpr int kW = 200, kH = 100;
    t = draw(kW, kH, pointsRight ? "arrow right" : "arrow left", [pointsRight](P p) {
        if (!pointsRight) p.x = kW - p.x;
        const float shape = std::min(roundBox(p, {70, 50}, {56, 17}, 8),
                                     triangle(p, {118, 90}, {118, 10}, {190, 50}) - 4.0f);
        Vec4 out = over(Vec4(0.0f), kInk, cover(shape - kOutline));
        return over(out, kArrowFill, cover(shape));
    });
    return t;
}

std::shared_ptr<const engine::Texture> touchRings() {
    static const auto t = draw(160, 160, "touch rings", [](P p) {
        Vec4 out(0.0f);
        for (int i = 0; i < 3; ++i)
            out = over(out, Vec3(1.0f),
                       (0.9f - 0.28f * i) *
                           cover(std::abs(circle(p, {80, 80}, 24.0f + 20.0f * i)) - 3.5f));
        return over(out, kGlow, cover(circle(p, {80, 80}, 14.0f)));
    });
    return t;
}

std::shared_ptr<const engine::Texture> emojiBubble() {
    static const auto t = draw(128, 144, "emoji bubble", [](P p) {
        const float body =
            std::min(circle(p, {64, 80}, 58.0f), triangle(p, {46, 34}, {82, 34}, {64, 4}) - 2.0f);
        Vec4 out = over(Vec4(0.0f), kInk, 0.9f * cover(body - 4.0f));
        return over(out, Vec3(1.0f), cover(body));
    });
    return t;
}

}  // namespace content
