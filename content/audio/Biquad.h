#pragma once
// A two-pole filter (the usual cookbook shapes). set() may be called per sample for sweeps.
namespace content::synth {

class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };
    static constexpr float kButterworthQ = 0.7071f;

    Biquad(Type type, float hz, float q = kButterworthQ) : type_(type) { set(hz, q); }
    void set(float hz, float q = kButterworthQ);
    float process(float x);

private:
    Type type_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace content::synth
