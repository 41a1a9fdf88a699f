/*
 * One ring buffer per side is read, then overwritten at the same index, so a sample returns
 * delayFrames calls later.
 */
#include "content/audio/Echo.h"

namespace content::synth {

Echo::Echo(int delayFrames, float feedback, float damping)
    : left_(delayFrames), right_(delayFrames), feedback_(feedback), damping_(damping) {}

void Echo::process(float inL, float inR, float& wetL, float& wetR) {
    const float outL = left_[at_];
    const float outR = right_[at_];
    lowL_ = outL * (1.0f - damping_) + lowL_ * damping_;
    lowR_ = outR * (1.0f - damping_) + lowR_ * damping_;
    // Input enters on the left only, as mono; crossed feedback puts the second repeat on the
    // right.
    left_[at_] = 0.5f * (inL + inR) + lowR_ * feedback_;
    right_[at_] = lowL_ * feedback_;
    at_ = (at_ + 1) % static_cast<int>(left_.size());
    wetL = outL;
    wetR = outR;
}

}  // namespace content::synth
