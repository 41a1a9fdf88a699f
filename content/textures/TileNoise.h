#pragma once
// Value noise that wraps: sampled over [0, 1)² it tiles seamlessly, so ground and asphalt
// textures repeat without seams. Each octave doubles the lattice and halves the weight.
#include <cstdint>
#include <vector>

namespace content {

class TileNoise {
public:
    // `period`: lattice cells across the tile at the coarsest octave.
    TileNoise(std::uint64_t seed, int period);

    // Smooth noise in [0, 1] at tile coordinates (u, v), wrapping at 1.
    float sample(float u, float v, int octaves = 1) const;

private:
    float lattice(int x, int y, int period) const;
    float octave(float u, float v, int period) const;

    static constexpr int kTable = 256;
    int period_;
    std::vector<float> table_;
};

}  // namespace content
