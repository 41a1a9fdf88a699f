#pragma once
// A clip's samples kept in a file, read into memory a window at a time as voices come to them,
// so only what is being played is resident: past kMostWindows, the window asked for longest ago
// is let go (and read again should a voice come back to it). Mapping the file would not do
// that: the system's cache may hold it in folios of up to 2 MiB (one large write leaves them
// so), and a mapping takes a folio in whole at its first touch. The reads are small copies from
// the system's cache (whoever opens the file asks it to read the file ahead); they happen where
// the mixer runs (the game thread), never on the sound device's thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/OpenFile.h"

namespace engine {

class ClipPages {
public:
    static constexpr std::size_t kWindowSamples = 8192;  // 16 KiB a read
    // 1 MiB, some six seconds of music: more than all the voices of a mix step read at once.
    static constexpr std::size_t kMostWindows = 64;

    // `samples` 16-bit samples at byte `offset` of `file`, which it keeps open. Null when there
    // is no memory to reserve for them.
    static std::shared_ptr<const ClipPages> open(std::shared_ptr<const OpenFile> file,
                                                 std::uint64_t offset, std::size_t samples);
    ~ClipPages();
    ClipPages(const ClipPages&) = delete;
    ClipPages& operator=(const ClipPages&) = delete;

    std::size_t size() const { return samples_; }
    // Where the samples are; only those read, and not let go since, hold them.
    const std::int16_t* data() const { return data_; }
    // Reads samples [first, first + count) unless they are in already; past the end is ignored.
    // They stay in until kMostWindows other windows have been read after them, or for good once
    // all the samples were asked for at once. A failed read leaves silence and a log line.
    void read(std::size_t first, std::size_t count) const;

private:
    ClipPages(std::shared_ptr<const OpenFile> file, std::uint64_t offset, std::size_t samples,
              std::int16_t* data);
    void readWindow(std::size_t window) const;
    void letGoOfTheOldest() const;

    std::shared_ptr<const OpenFile> file_;
    std::uint64_t offset_;
    std::size_t samples_;
    std::int16_t* data_;  // a reservation of fresh pages, which take memory once written
    std::size_t windows_;
    // By window, under `reading_`: the read() call that last asked for it; 0 while it is out.
    std::unique_ptr<std::uint64_t[]> asked_;
    mutable std::uint64_t calls_ = 0;
    mutable std::size_t in_ = 0;               // windows read and not let go
    mutable std::atomic<bool> whole_ = false;  // every window, for good
    mutable std::mutex reading_;
};

}  // namespace engine
