#pragma once
// A small stereo room: parallel damped feedback combs into series all-passes per side, with
// the right side's delays a little longer than the left's so the two decorrelate into width.
#include <vector>

namespace content::synth {

class Reverb {
public:
    // size: 0..1, longer tail; damping: 0..1, duller tail.
    Reverb(float size, float damping);
    // Takes one stereo input frame, gives the wet (reverberant) part only.
    void process(float inL, float inR, float& wetL, float& wetR);

private:
    struct Comb {
        std::vector<float> line;
        int at = 0;
        float low = 0.0f;  // the damping filter's memory
    };
    struct AllPass {
        std::vector<float> line;
        int at = 0;
    };
    static float run(Comb& c, float x, float feedback, float damping);
    static float run(AllPass& a, float x);

    std::vector<Comb> combs_[2];
    std::vector<AllPass> allPasses_[2];
    float feedback_;
    float damping_;
};

}  // namespace content::synth
