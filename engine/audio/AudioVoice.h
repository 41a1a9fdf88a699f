#pragma once
// One playing instance of a clip: the clip, where it has got to and its own volume scale.
// The mixer reads clip frames at `position`, `step` frames per output frame (the pitch), with
// linear interpolation; a looping voice reads its first frame after its last, so the seam
// has no gap.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioVoice {
public:
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip frames
    float volumeScale = 1.0f;

    bool active() const { return clip != nullptr; }
    void clear() { *this = AudioVoice(); }
    // Adds `frames` output frames times `gain` to `out` (interleaved stereo) and moves on.
    // False once a clip that does not loop has run to its end.
    bool mix(float* out, int frames, float gain, double step, bool loop);
    // Moves on as mix() would, without output: muted and silent voices keep their time.
    bool skip(int frames, double step, bool loop);
};

}  // namespace engine
