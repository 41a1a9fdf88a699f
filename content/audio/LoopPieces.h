#pragma once
// A long loop kept as the pieces it is made in, one after another, rather than in one buffer:
// each piece is held only from when it is made, and the clip is made a piece at a time, each
// piece let go once it is in, so the floats and the clip never both hold the whole loop.
#include <string>
#include <vector>

#include "content/audio/SampleBuffer.h"
#include "content/audio/SampleOps.h"

namespace content::synth {

class LoopPieces : public SampleOps<LoopPieces> {
public:
    explicit LoopPieces(int channels) : channels_(channels) {}

    // Every piece is as long as the first but the last, which may be shorter.
    void append(SampleBuffer piece);

    int channels() const { return channels_; }
    int frames() const { return frames_; }
    bool loops() const { return true; }
    float get(int frame, int channel) const {
        return pieces_[frame / pieceFrames_].get(frame % pieceFrames_, channel);
    }
    float& at(int frame, int channel) {
        return pieces_[frame / pieceFrames_].at(frame % pieceFrames_, channel);
    }

    // Empties the loop into a clip.
    engine::AudioClip toClip(std::string name) &&;

private:
    int channels_;
    int frames_ = 0;
    int pieceFrames_ = 0;
    std::vector<SampleBuffer> pieces_;
};

}  // namespace content::synth
