/*
 * Sounds are summed into one zeroed, interleaved float array, where overlapping notes simply add
 * up. Every add goes through the same wrap, shift and bounds check, which lets loops, windows and
 * one-shot sounds share the code.
 */
#include "content/audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::synth {

SampleBuffer::SampleBuffer(int channels, int frames, bool loop)
    : channels_(channels),
      frames_(frames),
      loop_(loop),
      period_(loop ? frames : 0),
      data_(static_cast<std::size_t>(frames) * channels, 0.0f) {}

// A window does not loop itself but wraps by its loop's length: in a 100-frame loop, add(-5) on a
// 20-frame window from 80 lands in its frame 15.
SampleBuffer SampleBuffer::window(const SoundShape& loop, int from, int frames) {
    SampleBuffer w(loop.channels, frames);
    w.origin_ = from;
    w.period_ = loop.frames();
    return w;
}

void SampleBuffer::add(long frame, int channel, float v) {
    if (period_ > 0) {
        frame %= period_;
        if (frame < 0) frame += period_;
    }
    frame -= origin_;
    if (frame < 0 || frame >= frames_) return;
    data_[index(frame, channel)] += v;
}

SampleBuffer::Pan::Pan(float pan) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    left = std::cos(angle);
    right = std::sin(angle);
}

void SampleBuffer::addPanned(long frame, float v, Pan pan) {
    if (channels_ == 1) {
        add(frame, 0, v);
        return;
    }
    add(frame, 0, v * pan.left);
    add(frame, 1, v * pan.right);
}

// Reads `other` without a bounds check, so it must be at least as long.
void SampleBuffer::mixIn(const SampleBuffer& other, float gain) {
    for (int i = 0; i < frames_; ++i)
        for (int c = 0; c < channels_; ++c)
            data_[index(i, c)] += other.get(i, std::min(c, other.channels() - 1)) * gain;
}

engine::AudioClip SampleBuffer::toClip(std::string name) const {
    return engine::AudioClip::fromFloats(std::move(name), channels_, data_);
}

}  // namespace content::synth
