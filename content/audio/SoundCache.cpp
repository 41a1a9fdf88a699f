#include "content/audio/SoundCache.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/OpenFile.h"
#include "engine/Quoted.h"
#include "engine/audio/ClipPages.h"

namespace content {

namespace {

constexpr int kFormat = 2;
// The header is padded to this, so the samples that follow it start aligned.
constexpr std::size_t kHeaderAlignment = 64;
constexpr std::string_view kChecksumField = "\nsamples ";
constexpr int kChecksumDigits = 16;
// What the samples are hashed through, a piece at a time: the file is never held whole.
constexpr std::size_t kChecksumChunk = 64 * 1024;

std::size_t samplesOf(const SoundCache::Kept& k) {
    return static_cast<std::size_t>(k.frames) * k.channels;
}

std::string hex(std::uint64_t v) {
    char digits[kChecksumDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(v));
    return digits;
}

std::string_view bytesOf(std::span<const std::int16_t> samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size_bytes()};
}

}  // namespace

SoundCache::SoundCache(const std::filesystem::path& folder, std::string what,
                       const std::string& key, std::vector<Kept> sounds)
    : file_(folder / fileName(what)),
      what_(std::move(what)),
      title_("skidra " + what_ + " " + std::to_string(kFormat) + "\n" + key),
      sounds_(std::move(sounds)) {}

std::string SoundCache::headerFor(std::uint64_t checksum) const {
    std::string header = title_ + std::string(kChecksumField) + hex(checksum);
    header.append(kHeaderAlignment - header.size() % kHeaderAlignment - 1, ' ');
    header += '\n';
    return header;
}

bool SoundCache::isFolder() const {
    std::error_code error;
    return std::filesystem::is_directory(file_, error);
}

std::vector<engine::AudioClip> SoundCache::read() const {
    if (isFolder()) {
        engine::warn("the " + what_ + " cache " + engine::quotePath(file_) + " is a folder; the " +
                     what_ + " is made at every start and not kept");
        return {};
    }
    auto file = std::make_shared<const engine::OpenFile>(file_);
    if (!file->opened() && errno == ENOENT) return {};  // a first start
    const std::size_t headerBytes = headerFor(0).size();
    std::size_t bytes = headerBytes;
    for (const Kept& k : sounds_) bytes += samplesOf(k) * sizeof(std::int16_t);
    std::string header(headerBytes, '\0');
    const std::size_t checksumAt = title_.size() + kChecksumField.size();
    if (file->regularFileSize() == static_cast<std::int64_t>(bytes) &&
        file->readAt(0, std::as_writable_bytes(std::span(header))) &&
        header.compare(0, checksumAt, headerFor(0), 0, checksumAt) == 0) {
        file->readAhead(0, bytes);  // so that what plays is read from memory
        const std::uint64_t stored =
            std::strtoull(header.substr(checksumAt, kChecksumDigits).c_str(), nullptr, 16);
        if (header == headerFor(stored) && samplesChecksum(*file, headerBytes, bytes) == stored)
            return over(std::move(file), headerBytes);
    }
    engine::log("the " + what_ + " cache " + engine::quotePath(file_) +
                " is stale or broken; making the " + what_ + " again");
    return {};
}

std::uint64_t SoundCache::samplesChecksum(const engine::OpenFile& file, std::size_t from,
                                          std::size_t to) {
    std::string chunk(kChecksumChunk, '\0');
    std::uint64_t h = engine::kFnvOffset;
    for (std::size_t at = from; at < to; at += chunk.size()) {
        chunk.resize(std::min(kChecksumChunk, to - at));
        // A read that fails matches no checksum worth the name: the file is made again.
        if (!file.readAt(at, std::as_writable_bytes(std::span(chunk)))) return ~h;
        h = engine::fnv1a(chunk, h);
    }
    return h;
}

std::vector<engine::AudioClip> SoundCache::over(std::shared_ptr<const engine::OpenFile> file,
                                                std::uint64_t at) const {
    std::vector<engine::AudioClip> clips;
    for (const Kept& k : sounds_) {
        auto pages = engine::ClipPages::open(file, at, samplesOf(k));
        if (!pages) return {};  // no room to reserve: made in memory
        clips.emplace_back(k.name, k.channels, std::move(pages));
        at += samplesOf(k) * sizeof(std::int16_t);
    }
    return clips;
}

void SoundCache::write(std::span<const engine::AudioClip* const> clips) const {
    if (isFolder()) return;  // read() has said so
    // The header is as long whatever the checksum: it goes in once the samples are there.
    std::string bytes = headerFor(0);
    const std::size_t headerBytes = bytes.size();
    for (const engine::AudioClip* clip : clips) bytes += bytesOf(clip->samples());
    const std::uint64_t checksum = engine::fnv1a(std::string_view(bytes).substr(headerBytes));
    bytes.replace(0, headerBytes, headerFor(checksum));
    std::string error;
    if (!engine::writeFileAtomically(file_, bytes, error))
        engine::warn("cannot save the " + what_ + " cache: " + error);
}

}  // namespace content
