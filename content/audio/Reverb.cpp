/*
 * Each input frame is summed to mono, scaled down and fed to both sides, where eight combs run in
 * parallel and their sum passes through four all-passes in turn. The delay lines carry over from
 * call to call, so frames must come in order and each sound needs its own Reverb.
 */
#include "content/audio/Reverb.h"

#include "engine/audio/AudioClip.h"

namespace content::synth {

namespace {

// Delays in milliseconds, mutually prime-ish so the combs' echoes do not pile up in step.
constexpr float kCombMs[] = {25.3f, 26.9f, 29.0f, 30.7f, 32.2f, 33.8f, 35.3f, 36.7f};
constexpr float kAllPassMs[] = {12.6f, 10.0f, 7.7f, 5.1f};
constexpr float kRightSpreadMs = 0.52f;
constexpr float kMinFeedback = 0.7f;
constexpr float kFeedbackRange = 0.28f;
constexpr float kAllPassGain = 0.5f;
constexpr float kInputGain = 0.015f;  // eight combs each ring up to many times their input

int frames(float ms) {
    return static_cast<int>(ms * engine::AudioClip::kSampleRate / 1000.0f);
}

}  // namespace

// Size 0.5 gives a feedback of 0.84 and size 1 gives 0.98; at 1 or more the tail would never die
// away.
Reverb::Reverb(float size, float damping)
    : feedback_(kMinFeedback + kFeedbackRange * size), damping_(damping) {
    for (int side = 0; side < 2; ++side) {
        const float spread = side * kRightSpreadMs;
        for (float ms : kCombMs)
            combs_[side].push_back({std::vector<float>(frames(ms + spread)), 0, 0.0f});
        for (float ms : kAllPassMs)
            allPasses_[side].push_back({std::vector<float>(frames(ms + spread)), 0});
    }
}

// The low-pass sits inside the feedback path, so every trip round the line loses more treble.
float Reverb::run(Comb& c, float x, float feedback, float damping) {
    const float out = c.line[c.at];
    c.low = out * (1.0f - damping) + c.low * damping;
    c.line[c.at] = x + c.low * feedback;
    c.at = (c.at + 1) % static_cast<int>(c.line.size());
    return out;
}

// The old value is read before its slot is overwritten, which makes the line's length the delay.
float Reverb::run(AllPass& a, float x) {
    const float delayed = a.line[a.at];
    const float out = delayed - x;
    a.line[a.at] = x + delayed * kAllPassGain;
    a.at = (a.at + 1) % static_cast<int>(a.line.size());
    return out;
}

void Reverb::process(float inL, float inR, float& wetL, float& wetR) {
    const float in = (inL + inR) * kInputGain;
    float* wet[2] = {&wetL, &wetR};
    for (int side = 0; side < 2; ++side) {
        float sum = 0.0f;
        for (Comb& c : combs_[side]) sum += run(c, in, feedback_, damping_);
        for (AllPass& a : allPasses_[side]) sum = run(a, sum);
        *wet[side] = sum;
    }
}

}  // namespace content::synth
