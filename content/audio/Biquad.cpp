/*
 * Turns a frequency and a Q into five coefficients, then filters a stream one sample at a time.
 * set() leaves the remembered samples alone, so a sweep goes on without a restart. That history
 * belongs to one stream, so each channel needs its own instance.
 */
#include "content/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace content::synth {

namespace {
constexpr float kMinHz = 10.0f;
constexpr float kMaxFraction = 0.45f;  // of the sample rate: above it the shapes fold over
}  // namespace

void Biquad::set(float hz, float q) {
    const float rate = engine::AudioClip::kSampleRate;
    // The clamp keeps w between 0 and pi, where sin(w) is positive, so a0 stays above 1 for a
    // positive q.
    const float w =
        2.0f * std::numbers::pi_v<float> * std::clamp(hz, kMinHz, kMaxFraction * rate) / rate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (type_) {
        case Type::LowPass:
            b0_ = b2_ = (1.0f - cw) / 2.0f / a0;
            b1_ = (1.0f - cw) / a0;
            break;
        case Type::HighPass:
            b0_ = b2_ = (1.0f + cw) / 2.0f / a0;
            b1_ = -(1.0f + cw) / a0;
            break;
        case Type::BandPass:  // 0 dB at the centre
            b0_ = alpha / a0;
            b1_ = 0.0f;
            b2_ = -alpha / a0;
            break;
    }
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first, or the previous sample would be lost.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace content::synth
