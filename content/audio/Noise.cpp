/*
 * Each call steps a 32-bit xorshift state, which must never be zero, and scales it as signed.
 */
#include "content/audio/Noise.h"

namespace content::synth {

float Noise::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    constexpr float kScale = 1.0f / 2147483648.0f;
    return static_cast<float>(static_cast<std::int32_t>(state_)) * kScale;
}

}  // namespace content::synth
