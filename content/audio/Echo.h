#pragma once
// A ping-pong delay: each repeat crosses to the other side, a little duller than the last.
#include <vector>

namespace content::synth {

class Echo {
public:
    Echo(int delayFrames, float feedback, float damping);
    // Takes one stereo input frame, gives the repeats only.
    void process(float inL, float inR, float& wetL, float& wetR);

private:
    std::vector<float> left_, right_;
    int at_ = 0;
    float feedback_;
    float damping_;
    float lowL_ = 0.0f, lowR_ = 0.0f;
};

}  // namespace content::synth
