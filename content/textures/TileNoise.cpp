/*
 * Fills a fixed table with seeded random values and blends between neighbouring entries to get
 * smooth noise. sample adds up octaves, octave finds the cell and its four corners, and lattice
 * wraps each corner into the period before the table lookup, so the right edge of the tile reads
 * the same values as the left.
 */
#include "content/textures/TileNoise.h"

#include <cmath>

#include "engine/Random.h"

namespace content {

TileNoise::TileNoise(std::uint64_t seed, int period) : period_(period), table_(kTable * kTable) {
    engine::Random rng(seed);
    for (float& v : table_) v = rng.value();
}

float TileNoise::lattice(int x, int y, int period) const {
    // The second modulo handles negatives: with period 8, x = -1 gives -1, then 7.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    return table_[static_cast<std::size_t>(y % kTable) * kTable +
                  static_cast<std::size_t>(x % kTable)];
}

float TileNoise::octave(float u, float v, int period) const {
    const float fx = u * static_cast<float>(period), fy = v * static_cast<float>(period);
    const int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x), ty = fy - static_cast<float>(y);
    // Smoothstep weights hide the lattice's grid lines.
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const float a = lattice(x, y, period), b = lattice(x + 1, y, period);
    const float c = lattice(x, y + 1, period), d = lattice(x + 1, y + 1, period);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float TileNoise::sample(float u, float v, int octaves) const {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    int period = period_;
    for (int o = 0; o < octaves; ++o) {
        sum += octave(u, v, period) * weight;
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed weights keeps the range of a single octave: three octaves weigh 1 +
    // 0.5 + 0.25 = 1.75. `octaves` must be at least 1, or this divides by zero.
    return sum / total;
}

}  // namespace content
