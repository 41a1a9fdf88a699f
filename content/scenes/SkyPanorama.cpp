#include "content/scenes/SkyPanorama.h"

#include <cmath>
#include <vector>

#include "engine/Random.h"

namespace content {

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 512;  // of the whole sphere
// Down to the first row under the horizon: the rows below it would all be that row's haze, and
// the sky shader draws everything under the last row with it.
constexpr int kRows = kHeight / 2 + 1;
constexpr int kCloudOctaves = 5;
constexpr float kDiscBands = 5.0f;
constexpr float kStarSpread = 0.35f;  // stars fade in from this far above the horizon

// Value noise on a lattice that wraps around horizontally, so the panorama has no seam.
class WrappingNoise {
public:
    explicit WrappingNoise(std::uint64_t seed) : lattice_(kN * kN) {
        engine::Random r(seed);
        for (float& v : lattice_) v = r.value();
    }
    float at(float u, float v, int period) const {
        const float x = u * period, y = v * period;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = smooth(x - x0), fy = smooth(y - y0);
        auto L = [&](int i, int j) {
            return lattice_[((j % kN + kN) % kN) * kN + ((i % period + period) % period)];
        };
        const float a = glm::mix(L(x0, y0), L(x0 + 1, y0), fx);
        const float b = glm::mix(L(x0, y0 + 1), L(x0 + 1, y0 + 1), fx);
        return glm::mix(a, b, fy);
    }

private:
    static float smooth(float t) { return t * t * (3 - 2 * t); }
    // Wide enough for the finest octave's period.
    static constexpr int kN = 6 << (kCloudOctaves - 1);
    std::vector<float> lattice_;
};

// A value in [0, 1) of one pixel, for stars scattered without a pattern.
float pixelHash(int x, int y, std::uint64_t seed) {
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                      (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

engine::Vec3 skyAbove(const SkyLook& s, const WrappingNoise& noise, int x, float u, float elevation,
                      int y) {
    engine::Vec3 c = glm::mix(s.horizon, s.zenith, std::pow(elevation, s.haze));
    if (s.stars > 0.0f && pixelHash(x, y, s.seed) > 1.0f - s.stars)
        c = glm::mix(c, engine::Vec3(1.0f), glm::smoothstep(0.05f, kStarSpread, elevation));
    if (s.discRadius > 0.0f) {
        // Angular distance from the disc's centre; straight ahead is u = 0.5.
        const float du = (u - 0.5f) * 360.0f - s.discAzimuth;
        const float dv = elevation * 90.0f - s.discElevation;
        const float d = std::sqrt(du * du + dv * dv) / s.discRadius;
        // Bands across its lower half, wider toward the foot.
        const float depth = -dv / s.discRadius;
        const float stripe = depth * kDiscBands - std::floor(depth * kDiscBands);
        const bool gap = s.discBanded && depth > 0.0f && stripe < depth * 0.6f;
        if (d < 1.0f && !gap) c = glm::mix(s.discColor, s.horizon, glm::smoothstep(0.9f, 1.0f, d));
        c += s.discColor * 0.25f * std::exp(-3.0f * d);  // its glow
    }
    float n = 0, amp = 0.5f;
    for (int o = 0; o < kCloudOctaves; ++o, amp *= 0.5f)
        n += amp * noise.at(u, elevation * 0.5f + 0.1f * o, 6 << o);
    // Clouds gather in a band above the horizon and thin out overhead.
    const float bandShare =
        glm::smoothstep(0.02f, 0.12f, elevation) * (1 - glm::smoothstep(0.35f, 0.8f, elevation));
    const float full = 0.97f - 0.5f * s.cloudCover;  // noise from which a cloud is whole
    const float cover = glm::smoothstep(full - 0.2f, full, n) * bandShare;
    return glm::mix(c, s.cloud, cover * 0.85f);
}

}  // namespace

std::shared_ptr<const engine::Texture> skyPanorama(const SkyLook& s) {
    auto sky = engine::Texture::later(kWidth, kRows, "sky panorama", [s](engine::Texture& t) {
        const WrappingNoise noise(s.seed);
        for (int y = 0; y < kRows; ++y) {
            // Elevation from +1 (90 degrees) at the top row to -1 at the bottom one.
            const float elevation = 1.0f - 2.0f * (y + 0.5f) / kHeight;
            for (int x = 0; x < kWidth; ++x) {
                const float u = (x + 0.5f) / kWidth;
                // Under the horizon the sky is the haze the far ground melts into.
                const engine::Vec3 c =
                    elevation >= 0 ? skyAbove(s, noise, x, u, elevation, y) : s.horizon;
                t.setPixel(x, y, engine::Vec4(glm::clamp(c, 0.0f, 1.0f), 1.0f));
            }
        }
    });
    sky->mipmaps = false;  // the sky shader reads the first level only
    return sky;
}

std::shared_ptr<const engine::Texture> skyPanorama() {
    static const auto day = skyPanorama(SkyLook{});
    return day;
}

}  // namespace content
