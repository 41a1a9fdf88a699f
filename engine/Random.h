#pragma once
#include <cstdint>

namespace engine {

// The one shared random generator (xoshiro256**, seeded explicitly through splitmix64) so the
// same seed and the same input give the same run on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // Uniform in [lo, hi); lo when the range is empty.
    int range(int lo, int hi);
    // Uniform in [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // Uniform in [0, 1].
    float value();

private:
    std::uint64_t s_[4];
};

}  // namespace engine
