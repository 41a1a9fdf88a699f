#pragma once
// The game's music: a bright, bouncy loop in C major, drums, bass, chord stabs, a pad, a
// lead and a bell counter-line, 32 bars at 128 beats a minute (60 s) in the form A B A' B',
// stereo, seamless.
#include <stop_token>

#include "content/audio/LoopPieces.h"
#include "content/audio/SampleBuffer.h"

namespace content {

inline constexpr synth::SoundShape kMusicLoopShape{2, 60.0, true};
// The loop once made is kept in the data folder under this number (see SoundCache): any change
// to what the loop sounds like, here, in the instruments or effects it uses or in how the game
// finishes it, means bumping it, or players keep hearing the old loop.
inline constexpr int kMusicLoopVersion = 1;

// Gives up with an empty buffer once `stop` is asked: a process may end before it is made.
synth::LoopPieces makeMusicLoop(std::stop_token stop = {});

}  // namespace content
