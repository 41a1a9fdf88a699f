#pragma once
// An amplitude envelope: a linear attack, an exponential fall to the sustain level, and a
// release that reaches exactly zero (a note never ends on a click).
namespace content::synth {

struct Adsr {
    float attack = 0.005f;  // seconds
    float decay = 0.1f;     // seconds to fall most of the way to sustain
    float sustain = 1.0f;   // 0..1
    float release = 0.05f;  // seconds

    // Level `t` seconds after the note starts, for a note held `held` seconds.
    float level(float t, float held) const;
    float length(float held) const { return held + release; }
};

}  // namespace content::synth
