#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr int kFractionBits = 32;
constexpr double kOne = 4294967296.0;  // 1 << kFractionBits
constexpr std::int64_t kFractionMask = (std::int64_t{1} << kFractionBits) - 1;
constexpr float kFractionToFloat = 1.0f / 4294967296.0f;

// The frames between the clip's start and its last frame run without any edge check; only
// the last frame, whose second tap is the first frame (looping) or silence, runs apart.
template <int kChannels>
bool mixClip(const AudioClip& clip, double& pos, float* out, int frames, float gain, double step,
             bool loop) {
    const int n = clip.frames();
    // Every frame this call may read, the interpolation's second tap included.
    const std::int16_t* s =
        clip.framesAt(static_cast<int>(pos), static_cast<int>(std::ceil(frames * step)) + 2, loop);
    const float g = gain * AudioClip::kToFloat;
    int k = 0;
    while (k < frames) {
        if (pos >= n) {
            if (!loop) return false;
            pos = std::fmod(pos, n);
        }
        const double room = (n - 1) - pos;
        if (room > 0) {
            const int run = static_cast<int>(std::min<double>(frames - k, std::ceil(room / step)));
            float* o = out + 2 * k;
            if (step == 1.0 && pos == std::floor(pos)) {
                // At the clip's own rate on whole frames there is nothing to interpolate.
                const std::int16_t* a = s + static_cast<int>(pos) * kChannels;
                for (int j = 0; j < run; ++j) {
                    o[2 * j] += a[j * kChannels] * g;
                    o[2 * j + 1] += a[j * kChannels + kChannels - 1] * g;
                }
            } else {
                // Fixed point (32.32) steps: integer work the compiler keeps in registers.
                const std::int64_t start = std::llround(pos * kOne);
                const std::int64_t inc = std::llround(step * kOne);
                for (int j = 0; j < run; ++j) {
                    const std::int64_t p = start + j * inc;
                    const int i0 = std::min(static_cast<int>(p >> kFractionBits), n - 2);
                    const float f = static_cast<float>(p & kFractionMask) * kFractionToFloat;
                    const std::int16_t* a = s + i0 * kChannels;
                    const float l = a[0] + (a[kChannels] - a[0]) * f;
                    const float r = kChannels == 2 ? a[1] + (a[kChannels + 1] - a[1]) * f : l;
                    o[2 * j] += l * g;
                    o[2 * j + 1] += r * g;
                }
            }
            k += run;
            pos += run * step;
            continue;
        }
        const std::int16_t* a = s + (n - 1) * kChannels;
        const float f = static_cast<float>(pos - (n - 1));
        const float nextL = loop ? s[0] : 0.0f;
        const float nextR = loop ? s[kChannels - 1] : 0.0f;
        const float l = a[0] + (nextL - a[0]) * f;
        const float r = kChannels == 2 ? a[1] + (nextR - a[1]) * f : l;
        out[2 * k] += l * g;
        out[2 * k + 1] += r * g;
        ++k;
        pos += step;
    }
    if (pos >= n) {
        if (!loop) return false;
        pos = std::fmod(pos, n);
    }
    return true;
}

// How many of `frames` output frames a voice at `pos` can play from a clip still being made,
// its interpolation's second tap included, before it comes to what is not made yet.
int framesBeforeTheMaking(const AudioClip& clip, double pos, int frames, double step) {
    const double room = (clip.framesMade() - 2) - pos;
    return room < 0.0 ? 0 : static_cast<int>(std::min<double>(frames, std::floor(room / step) + 1));
}

}  // namespace

bool AudioVoice::mix(float* out, int frames, float gain, double step, bool loop) {
    if (!clip || clip->empty()) return false;
    if (step <= 0.0) return true;  // a stopped pitch is silent and stands still
    // Caught up with the making of its clip, a voice waits there, silent, for the rest.
    if (clip->framesMade() < clip->frames())
        frames = framesBeforeTheMaking(*clip, position, frames, step);
    return clip->channels() == 2 ? mixClip<2>(*clip, position, out, frames, gain, step, loop)
                                 : mixClip<1>(*clip, position, out, frames, gain, step, loop);
}

bool AudioVoice::skip(int frames, double step, bool loop) {
    if (!clip || clip->empty()) return false;
    if (clip->framesMade() < clip->frames())
        frames = framesBeforeTheMaking(*clip, position, frames, std::max(0.0, step));
    position += frames * std::max(0.0, step);
    if (position < clip->frames()) return true;
    if (!loop) return false;
    position = std::fmod(position, clip->frames());
    return true;
}

}  // namespace engine
