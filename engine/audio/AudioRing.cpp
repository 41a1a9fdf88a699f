/*
 * Keeps two counters that only grow, frames written and frames read: their difference is the fill,
 * and their low bits pick the slot. Each side copies first and then publishes its own counter with
 * a release store, which the other side's acquire load pairs with.
 */
#include "engine/audio/AudioRing.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

// The power of two lets a mask replace a modulo: 5000 asked for gives 8192 frames and mask 8191.
AudioRing::AudioRing(int capacityFrames)
    : data_(std::bit_ceil(static_cast<unsigned>(std::max(capacityFrames, 1))) * kChannels),
      mask_(static_cast<int>(data_.size() / kChannels) - 1) {}

int AudioRing::size() const noexcept {
    return static_cast<int>(written_.load(std::memory_order_acquire) -
                            read_.load(std::memory_order_acquire));
}

int AudioRing::write(const float* in, int frames) noexcept {
    const std::uint64_t w = written_.load(std::memory_order_relaxed);
    const std::uint64_t r = read_.load(std::memory_order_acquire);
    const int count = std::min(frames, capacity() - static_cast<int>(w - r));
    // In two runs when the free space wraps round the end of the storage.
    const int start = static_cast<int>(w & static_cast<std::uint64_t>(mask_));
    // With capacity 8192 and 8000 written, a block of 512 that fits puts 192 frames at the end and
    // 320 at the start.
    const int first = std::min(count, capacity() - start);
    std::memcpy(&data_[static_cast<std::size_t>(start) * kChannels], in,
                sizeof(float) * kChannels * first);
    std::memcpy(data_.data(), in + first * kChannels, sizeof(float) * kChannels * (count - first));
    written_.store(w + count, std::memory_order_release);
    return count;
}

int AudioRing::read(float* out, int frames) noexcept {
    const std::uint64_t r = read_.load(std::memory_order_relaxed);
    const std::uint64_t w = written_.load(std::memory_order_acquire);
    const int count = std::min(frames, static_cast<int>(w - r));
    const int start = static_cast<int>(r & static_cast<std::uint64_t>(mask_));
    const int first = std::min(count, capacity() - start);
    std::memcpy(out, &data_[static_cast<std::size_t>(start) * kChannels],
                sizeof(float) * kChannels * first);
    std::memcpy(out + first * kChannels, data_.data(), sizeof(float) * kChannels * (count - first));
    // Stored after the copies, because this hands the slots back to the writer to overwrite.
    read_.store(r + count, std::memory_order_release);
    return count;
}

}  // namespace engine
