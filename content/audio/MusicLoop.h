#pragma once
// The game's music: a bright, bouncy loop in C major, drums, bass, chord stabs, a pad, a
// lead and a bell counter-line, 32 bars at 128 beats a minute (60 s) in the form A B A' B',
// stereo, seamless.
#include <cstdint>
#include <functional>
#include <span>

#include "content/audio/SampleBuffer.h"

namespace content {

inline constexpr synth::SoundShape kMusicLoopShape{2, 60.0, true};
// The loop once made is kept in the data folder under this number (see SoundCache): any change
// to what the loop sounds like, here, in the instruments or effects it uses or in how the game
// finishes it, means bumping it, or players keep hearing the old loop.
inline constexpr int kMusicLoopVersion = 1;
// The loop's RMS and loudest sample at a level of 1, measured on the loop made: the level that
// brings it to a loudness is known before any of it is made.
inline constexpr float kMusicLoopRms = 0.15604572f;
inline constexpr float kMusicLoopPeak = 0.746109962f;

// The loop is made a few bars at a time, in order, and each piece is final once made, so the
// first bars can play while the rest is being made: `take` gets each piece's 16-bit samples
// (interleaved) and returns false to give up (a process may end before the loop is made).
// Every sample is scaled by `level`. True once every piece has been taken.
using MusicPieces = std::function<bool(std::span<const std::int16_t> piece)>;
bool makeMusicLoop(float level, const MusicPieces& take);

}  // namespace content
