#pragma once
// Interleaved stereo float frames handed from one writer thread (the game loop) to one reader
// thread (the sound device's callback) without locks: each side moves only its own index, so
// neither ever waits for the other and the reader never allocates.
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

class AudioRing {
public:
    static constexpr int kChannels = 2;

    explicit AudioRing(int capacityFrames);  // rounded up to a power of two

    int capacity() const { return mask_ + 1; }
    int size() const noexcept;  // frames written and not yet read
    // Writer side: copies as many of `frames` frames as fit; returns how many.
    int write(const float* in, int frames) noexcept;
    // Reader side: copies up to `frames` frames; returns how many.
    int read(float* out, int frames) noexcept;

private:
    std::vector<float> data_;
    int mask_;
    // Apart on their own cache lines, so the two threads do not fight over one.
    alignas(64) std::atomic<std::uint64_t> written_{0};
    alignas(64) std::atomic<std::uint64_t> read_{0};
};

}  // namespace engine
