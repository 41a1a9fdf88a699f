#include "content/scenes/SkyPanorama.h"

#include <cmath>
#include <vector>

#include "engine/Random.h"

namespace content {

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 256;
constexpr std::uint64_t kCloudSeed = 20261223;
constexpr int kCloudOctaves = 5;
constexpr engine::Vec3 kZenith{0.16f, 0.38f, 0.78f};
constexpr engine::Vec3 kHorizon{0.78f, 0.88f, 0.97f};
constexpr engine::Vec3 kGround{0.55f, 0.62f, 0.66f};
constexpr engine::Vec3 kCloud{1.0f, 1.0f, 1.0f};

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

}  // namespace

std::shared_ptr<const engine::Texture> skyPanorama() {
    static const auto sky = [] {
        auto t = std::make_shared<engine::Texture>(kWidth, kHeight, "sky panorama");
        const WrappingNoise noise(kCloudSeed);
        for (int y = 0; y < kHeight; ++y) {
            // Elevation from +90 degrees at the top row to -90 at the bottom one.
            const float elevation = 1.0f - 2.0f * (y + 0.5f) / kHeight;
            for (int x = 0; x < kWidth; ++x) {
                const float u = (x + 0.5f) / kWidth;
                engine::Vec3 c;
                if (elevation >= 0) {
                    c = glm::mix(kHorizon, kZenith, std::pow(elevation, 0.55f));
                    float n = 0, amp = 0.5f;
                    for (int o = 0; o < kCloudOctaves; ++o, amp *= 0.5f)
                        n += amp * noise.at(u, elevation * 0.5f + 0.1f * o, 6 << o);
                    // Clouds gather in a band above the horizon and thin out overhead.
                    const float band = glm::smoothstep(0.02f, 0.12f, elevation) *
                                       (1 - glm::smoothstep(0.35f, 0.8f, elevation));
                    const float cover = glm::smoothstep(0.52f, 0.72f, n) * band;
                    c = glm::mix(c, kCloud, cover * 0.85f);
                } else {
                    c = glm::mix(kHorizon, kGround, std::pow(-elevation, 0.4f));
                }
                t->setPixel(x, y, engine::Vec4(c, 1.0f));
            }
        }
        return t;
    }();
    return sky;
}

}  // namespace content
