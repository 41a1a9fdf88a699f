#pragma once
// White noise from a small fixed-seed generator, so every build makes the same sounds.
#include <cstdint>

namespace content::synth {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();                                    // uniform in [-1, 1)
    float unit() { return 0.5f * (next() + 1.0f); }  // uniform in [0, 1)

private:
    std::uint32_t state_;
};

}  // namespace content::synth
