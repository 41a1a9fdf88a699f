#include "content/audio/MusicCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "content/audio/MusicLoop.h"
#include "engine/AtomicFile.h"
#include "engine/FileLimits.h"
#include "engine/Log.h"
#include "engine/Quoted.h"

namespace content {

namespace {

constexpr std::string_view kMagic = "skidra music 1\n";
constexpr std::size_t kSamples =
    static_cast<std::size_t>(kMusicLoopShape.frames()) * kMusicLoopShape.channels;
constexpr std::size_t kSampleBytes = kSamples * sizeof(std::int16_t);
static_assert(kSampleBytes < engine::limits::kMusicCacheBytes);
// The header is padded to this, so the samples that follow it are aligned in a mapping.
constexpr std::size_t kHeaderAlignment = 64;

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file)
        // Not blocking on the open, so a pipe planted at its name cannot hang the start.
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The whole of a regular file of `bytes` bytes, mapped read-only; null for anything else.
std::shared_ptr<const void> mapExactly(const OpenFile& file, std::size_t bytes) {
    struct stat info {};
    if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) != bytes)
        return nullptr;
    void* at = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, file.fd(), 0);
    if (at == MAP_FAILED) return nullptr;
    // Read ahead into the page cache, so the mixer never waits on the disk; the pages still come
    // into this process only as it reads them.
    ::madvise(at, bytes, MADV_WILLNEED);
    return std::shared_ptr<const void>(
        at, [bytes](const void* p) { ::munmap(const_cast<void*>(p), bytes); });
}

}  // namespace

MusicCache::MusicCache(const std::filesystem::path& folder, std::string key)
    : file_(folder / kFileName), header_(std::string(kMagic) + key) {
    header_.append(kHeaderAlignment - header_.size() % kHeaderAlignment - 1, ' ');
    header_ += '\n';
}

std::string MusicCache::musicKey() {
    return "version " + std::to_string(kMusicLoopVersion) + " rate " +
           std::to_string(engine::AudioClip::kSampleRate) + " channels " +
           std::to_string(kMusicLoopShape.channels) + " frames " +
           std::to_string(kMusicLoopShape.frames());
}

std::shared_ptr<const engine::AudioClip> MusicCache::read(std::string name) const {
    const OpenFile file(file_);
    if (file.fd() < 0 && errno == ENOENT) return nullptr;  // a first start
    // Mapped, not read: only what the mixer has played comes into memory.
    const std::size_t bytes = header_.size() + kSampleBytes;
    std::shared_ptr<const void> mapped = mapExactly(file, bytes);
    const auto* begin = static_cast<const char*>(mapped.get());
    if (mapped && std::string_view(begin, header_.size()) == header_) {
        const std::span samples(reinterpret_cast<const std::int16_t*>(begin + header_.size()),
                                kSamples);
        return std::make_shared<const engine::AudioClip>(std::move(name), kMusicLoopShape.channels,
                                                         samples, std::move(mapped));
    }
    engine::log("the music cache " + engine::quotePath(file_) +
                " is stale or broken; making the music again");
    return nullptr;
}

void MusicCache::write(const engine::AudioClip& clip) const {
    const std::span<const std::int16_t> samples = clip.samples();
    std::string bytes = header_;
    bytes.append(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
    std::string error;
    if (!engine::writeFileAtomically(file_, bytes, error))
        engine::log("cannot save the music cache: " + error);
}

}  // namespace content
