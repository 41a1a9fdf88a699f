#pragma once
// A band-limited oscillator (poly-BLEP edges on saw and square, so high notes do not alias
// into harsh whistles), one sample per call at the engine's sample rate.
namespace content::synth {

class Oscillator {
public:
    enum class Wave { Sine, Triangle, Saw, Square };

    explicit Oscillator(Wave wave, float pulseWidth = 0.5f, double phase = 0.0)
        : wave_(wave), width_(pulseWidth), phase_(phase) {}

    float next(double hz);

private:
    Wave wave_;
    float width_;
    double phase_;  // 0..1
};

}  // namespace content::synth
