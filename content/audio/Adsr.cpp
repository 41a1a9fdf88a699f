#include "content/audio/Adsr.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

namespace {
constexpr float kDecayTimeConstants = 4.0f;  // by `decay` seconds the fall is 98% done
constexpr float kSettled = 16.0f;            // time constants after which it is at sustain
}  // namespace

float Adsr::level(float t, float held) const {
    if (t < 0.0f) return 0.0f;
    const float u = std::min(t, held);
    float v;
    if (u < attack)
        v = u / attack;
    else if (const float x = kDecayTimeConstants * (u - attack) / decay; x < kSettled)
        v = sustain + (1.0f - sustain) * std::exp(-x);
    else
        v = sustain;
    if (t <= held) return v;
    const float r = (t - held) / release;
    return r >= 1.0f ? 0.0f : v * (1.0f - r) * (1.0f - r);
}

}  // namespace content::synth
