#pragma once
// The game's music: a bright, bouncy loop in C major, drums, bass, chord stabs, a pad, a
// lead and a bell counter-line, 16 bars at 128 beats a minute (30 s), stereo, seamless.
#include "content/audio/SampleBuffer.h"

namespace content {

synth::SampleBuffer makeMusicLoop();

}  // namespace content
