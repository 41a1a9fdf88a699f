#include "content/textures/GroundTextures.h"

#include <array>
#include <cmath>

#include "content/textures/TexturePainter.h"
#include "content/textures/TileNoise.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace content {

namespace {
constexpr int kSize = 128;
using engine::kTwoPi;

struct DetailRecipe {
    const char* name;
    std::uint64_t seed;
    int period;    // coarse lattice cells across the tile
    float low;     // darkest value of the mottling
    float high;    // brightest
    int speckles;  // small marks scattered over the tile
    float speckleValue;
};

constexpr std::array<DetailRecipe, 7> kRecipes{{
    {"grass", 11, 8, 0.72f, 1.0f, 900, 0.62f},
    {"sand", 12, 4, 0.86f, 1.0f, 250, 0.8f},
    {"snow", 13, 4, 0.9f, 1.0f, 160, 1.0f},
    {"rock", 14, 8, 0.6f, 1.0f, 300, 0.5f},
    {"soil", 15, 16, 0.7f, 0.95f, 500, 0.55f},
    {"paving", 16, 8, 0.8f, 1.0f, 0, 0.0f},
    {"metal", 17, 2, 0.85f, 1.0f, 0, 0.0f},
}};

// Value in [low, high] with the recipe's mottling at pixel (x, y).
float mottle(const TileNoise& noise, const DetailRecipe& r, int x, int y) {
    const float n = noise.sample((x + 0.5f) / kSize, (y + 0.5f) / kSize, 3);
    return r.low + (r.high - r.low) * n;
}

engine::Texture makeDetail(GroundDetail kind) {
    const DetailRecipe& r = kRecipes[static_cast<std::size_t>(kind)];
    engine::Texture t(kSize, kSize, r.name);
    TexturePainter paint(t);
    const TileNoise noise(r.seed, r.period);
    paint.shadeAll([&](int x, int y) {
        float v = mottle(noise, r, x, y);
        if (kind == GroundDetail::Sand) {
            // Wind ripples: bands bent by the noise, a whole number of them across the tile.
            const float bend = noise.sample(x / float(kSize), y / float(kSize), 1);
            v *= 0.94f + 0.06f * std::sin(kTwoPi * (6.0f * y / kSize + 1.5f * bend));
        } else if (kind == GroundDetail::Paving) {
            // Cobbles / slabs: dark joints on a grid of 16 px, every other row offset.
            const int row = y / 16;
            const int cx = (x + (row % 2) * 8) % 16, cy = y % 16;
            if (cx == 0 || cy == 0) v *= 0.6f;
        } else if (kind == GroundDetail::Metal) {
            // Deck plates with seams.
            if (x % 32 == 0 || y % 32 == 0)
                v *= 0.55f;
            else if (x % 32 == 1 || y % 32 == 1)
                v = std::min(1.0f, v * 1.1f);
        }
        return Vec4(v, v, v, 1.0f);
    });
    engine::Random rng(r.seed * 7 + 1);
    for (int i = 0; i < r.speckles; ++i) {
        const int x = rng.range(0, kSize), y = rng.range(0, kSize);
        const Vec4 c(r.speckleValue, r.speckleValue, r.speckleValue, 1.0f);
        paint.blend(x, y, c);
        // Grass blades are short upright strokes; the others stay single grains.
        if (kind == GroundDetail::Grass) paint.blend(x, (y + 1) % kSize, c);
    }
    return t;
}

engine::Texture makeAsphalt() {
    engine::Texture t(kSize, kSize, "asphalt");
    TexturePainter paint(t);
    const TileNoise noise(21, 8);
    engine::Random rng(22);
    constexpr float kBase = 0.27f, kPatch = 0.06f, kGrain = 0.05f;
    paint.shadeAll([&](int x, int y) {
        const float patch = noise.sample((x + 0.5f) / kSize, (y + 0.5f) / kSize, 2);
        const float v = kBase + kPatch * (patch - 0.5f) + kGrain * (rng.value() - 0.5f);
        return Vec4(v, v, v * 1.04f, 1.0f);
    });
    // Light stone chips in the mix.
    constexpr int kChips = 400;
    for (int i = 0; i < kChips; ++i)
        paint.blend(rng.range(0, kSize), rng.range(0, kSize), Vec4(0.5f, 0.5f, 0.5f, 0.7f));
    return t;
}

// Painted when first drawn.
std::shared_ptr<const engine::Texture> paintedLater(std::string name,
                                                    engine::Texture (*make)(GroundDetail),
                                                    GroundDetail kind) {
    return engine::Texture::later(kSize, kSize, std::move(name), [make, kind](engine::Texture& t) {
        t.pixels = make(kind).pixels;
    });
}

}  // namespace

std::shared_ptr<const engine::Texture> asphaltTexture() {
    static const auto t = paintedLater(
        "asphalt", [](GroundDetail) { return makeAsphalt(); }, GroundDetail{});
    return t;
}

std::shared_ptr<const engine::Texture> groundTexture(GroundDetail kind) {
    static std::array<std::shared_ptr<const engine::Texture>, kRecipes.size()> made;
    auto& slot = made[static_cast<std::size_t>(kind)];
    if (!slot)
        slot = paintedLater(kRecipes[static_cast<std::size_t>(kind)].name, &makeDetail, kind);
    return slot;
}

}  // namespace content
