#include "engine/audio/ClipPages.h"

#include <sys/mman.h>

#include <algorithm>
#include <span>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
// mmap refuses a length of zero, so an empty clip still reserves one sample; munmap has to be
// given the same length.
std::size_t bytesOf(std::size_t samples) {
    return std::max<std::size_t>(1, samples) * sizeof(std::int16_t);
}
}  // namespace

std::shared_ptr<const ClipPages> ClipPages::open(std::shared_ptr<const OpenFile> file,
                                                 std::uint64_t offset, std::size_t samples) {
    void* at = ::mmap(nullptr, bytesOf(samples), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return nullptr;
    // Huge pages would make a window's read take 2 MiB.
    ::madvise(at, bytesOf(samples), MADV_NOHUGEPAGE);
    return std::shared_ptr<const ClipPages>(
        new ClipPages(std::move(file), offset, samples, static_cast<std::int16_t*>(at)));
}

ClipPages::ClipPages(std::shared_ptr<const OpenFile> file, std::uint64_t offset,
                     std::size_t samples, std::int16_t* data)
    : file_(std::move(file)),
      offset_(offset),
      samples_(samples),
      data_(data),
      windows_((samples + kWindowSamples - 1) / kWindowSamples),
      asked_(std::make_unique<std::uint64_t[]>(windows_)) {}

ClipPages::~ClipPages() {
    ::munmap(data_, bytesOf(samples_));
}

void ClipPages::read(std::size_t first, std::size_t count) const {
    if (first >= samples_ || count == 0 || whole_.load(std::memory_order_acquire)) return;
    // Inclusive, so that dividing gives the last window: samples 8000 to 8399 lie in windows 0 and
    // 1.
    const std::size_t last = std::min(samples_, first + count) - 1;
    // Asked for all (a clip's samples(), sample by sample): all stay, and the next asks need
    // no walk.
    const bool all = first == 0 && last + 1 == samples_;
    const std::lock_guard lock(reading_);
    ++calls_;
    for (std::size_t w = first / kWindowSamples; w <= last / kWindowSamples; ++w) {
        if (!asked_[w]) {
            // Windows this call has already stamped carry the highest number, so those of earlier
            // calls go first. A read of the whole clip may pass the limit.
            if (!all && in_ >= kMostWindows) letGoOfTheOldest();
            readWindow(w);
            ++in_;
        }
        asked_[w] = calls_;
    }
    // Pairs with the acquire load at the top: whoever sees true without the lock also sees the
    // samples.
    if (all) whole_.store(true, std::memory_order_release);
}

void ClipPages::letGoOfTheOldest() const {
    std::size_t oldest = windows_;
    for (std::size_t w = 0; w < windows_; ++w)
        if (asked_[w] && (oldest == windows_ || asked_[w] < asked_[oldest])) oldest = w;
    // Whole pages: windows of 16 KiB from the reservation's page-aligned start.
    const std::size_t first = oldest * kWindowSamples;
    ::madvise(data_ + first, std::min(kWindowSamples, samples_ - first) * sizeof(std::int16_t),
              MADV_DONTNEED);
    asked_[oldest] = 0;
    --in_;
}

void ClipPages::readWindow(std::size_t window) const {
    const std::size_t first = window * kWindowSamples;
    const std::size_t count = std::min(kWindowSamples, samples_ - first);
    const std::span into(reinterpret_cast<std::byte*>(data_ + first), count * sizeof(std::int16_t));
    if (!file_->readAt(offset_ + first * sizeof(std::int16_t), into)) {
        std::fill(into.begin(), into.end(), std::byte{0});
        warn("Cannot read sound samples " + std::to_string(first) + " to " +
             std::to_string(first + count) + " from their file; they stay silent");
    }
}

}  // namespace engine
