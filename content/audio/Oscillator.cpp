#include "content/audio/Oscillator.h"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace content::synth {

namespace {

// The correction that rounds off a jump of 2 at phase 0, spread over one sample each side.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Oscillator::next(double hz) {
    const double dt = hz / engine::AudioClip::kSampleRate;
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::abs(t - 0.5);
            break;
        case Wave::Saw:
            v = 2.0 * t - 1.0 - blep(t, dt);
            break;
        case Wave::Square:
            v = (t < width_ ? 1.0 : -1.0) + blep(t, dt) -
                blep(std::fmod(t + 1.0 - width_, 1.0), dt);
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;  // dt stays below 1: no pitch reaches the sample rate
    return static_cast<float>(v);
}

}  // namespace content::synth
