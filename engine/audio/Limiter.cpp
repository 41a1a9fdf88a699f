#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Level in, level out: straight up to the knee, then a curve that leaves it at the same slope
// and flattens towards the ceiling.
float bent(float level) {
    constexpr float kRoom = Limiter::kCeiling - Limiter::kKnee;
    if (level <= Limiter::kKnee) return level;
    return Limiter::kKnee + kRoom * std::tanh((level - Limiter::kKnee) / kRoom);
}
}  // namespace

Limiter::Limiter(int sampleRate)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void Limiter::process(float* frames, int count) {
    int i = 0;
    // Silence into a limiter at rest comes out as it went in and leaves it at rest: a run that
    // nobody hears mixes nothing else, frame after frame.
    if (envelope_ == 0.0f)
        while (i < count && frames[2 * i] == 0.0f && frames[2 * i + 1] == 0.0f) ++i;
    for (; i < count; ++i) {
        float* f = frames + 2 * i;
        // The envelope is never below the frame's own peak, so frame * bent(e) / e stays under
        // bent(e), under the ceiling.
        envelope_ = std::max({std::abs(f[0]), std::abs(f[1]), envelope_ * release_});
        if (envelope_ <= kKnee) continue;
        const float gain = bent(envelope_) / envelope_;
        f[0] *= gain;
        f[1] *= gain;
    }
}

}  // namespace engine
