#include "content/audio/LoopPieces.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <span>
#include <utility>

namespace content::synth {

void LoopPieces::append(SampleBuffer piece) {
    if (pieces_.empty()) pieceFrames_ = piece.frames();
    frames_ += piece.frames();
    pieces_.push_back(std::move(piece));
}

engine::AudioClip LoopPieces::toClip(std::string name) && {
    std::vector<std::int16_t> pcm;
    pcm.reserve(static_cast<std::size_t>(frames_) * channels_);
    for (SampleBuffer& piece : pieces_) {
        const engine::AudioClip part = piece.toClip({});
        piece = SampleBuffer(channels_, 0);  // its floats go before the next piece's samples come
#if defined(__GLIBC__)
        // The C library keeps freed pages inside its heap resident; give them back, or the
        // floats would still count while the clip grows.
        malloc_trim(0);
#endif
        const std::span<const std::int16_t> samples = part.samples();
        pcm.insert(pcm.end(), samples.begin(), samples.end());
    }
    pieces_.clear();
    frames_ = 0;
    return engine::AudioClip(std::move(name), channels_, std::move(pcm));
}

}  // namespace content::synth
