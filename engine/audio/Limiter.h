#pragma once
// The master bus's soft limiter: every effect is made loud on its own, so a pile-up (hits over
// a landing wreck, over the music) would sum past full scale. Below kKnee the mix passes
// untouched, so the balance of what plays stays as it is; above it, a peak envelope (instant
// on the way up, easing off over kReleaseSeconds) bends the loudest moments smoothly towards
// kCeiling, never past it. No look-ahead: it adds no latency.
namespace engine {

class Limiter {
public:
    static constexpr float kKnee = 0.794f;     // -2 dBFS: where the bending starts
    static constexpr float kCeiling = 0.891f;  // -1 dBFS: the most it lets through
    static constexpr float kReleaseSeconds = 0.08f;

    explicit Limiter(int sampleRate);
    // In place, `frames` interleaved stereo frames; both sides take the same gain, so the
    // picture does not move.
    void process(float* frames, int count);

private:
    float release_;       // the envelope's share kept per frame
    float envelope_ = 0;  // the recent peak
};

}  // namespace engine
