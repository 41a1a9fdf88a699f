/*
 * Keeps finished sounds as one file: a padded text header with the key, then each sound's raw
 * 16-bit samples back to back. Nothing between the samples marks where a sound starts, so read()
 * adds up the sizes in sounds_, and the clips given to write() must follow that same order and
 * those sizes. Reading gives the whole set or nothing.
 */
#include "content/audio/SoundCache.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/OpenFile.h"
#include "engine/Quoted.h"
#include "engine/audio/ClipPages.h"

namespace content {

namespace {

constexpr int kFormat = 1;
// The header is padded to this, so the samples that follow it start aligned.
constexpr std::size_t kHeaderAlignment = 64;

std::size_t samplesOf(const SoundCache::Kept& k) {
    return static_cast<std::size_t>(k.frames) * k.channels;
}

}  // namespace

SoundCache::SoundCache(const std::filesystem::path& folder, std::string what,
                       const std::string& key, std::vector<Kept> sounds)
    : file_(folder / (what + ".cache")),
      what_(std::move(what)),
      header_("skidra " + what_ + " " + std::to_string(kFormat) + "\n" + key),
      sounds_(std::move(sounds)) {
    // One byte is left for the newline: a header of 70 bytes gets 57 spaces and the newline, 128
    // in all.
    header_.append(kHeaderAlignment - header_.size() % kHeaderAlignment - 1, ' ');
    header_ += '\n';
}

std::vector<engine::AudioClip> SoundCache::read() const {
    auto file = std::make_shared<const engine::OpenFile>(file_);
    if (!file->opened() && errno == ENOENT) return {};  // a first start
    std::size_t bytes = header_.size();
    for (const Kept& k : sounds_) bytes += samplesOf(k) * sizeof(std::int16_t);
    std::string header(header_.size(), '\0');
    std::vector<engine::AudioClip> clips;
    // The exact size is checked first, so a file cut short is turned down before any clip points
    // into it.
    if (file->regularFileSize() == static_cast<std::int64_t>(bytes) &&
        file->readAt(0, std::as_writable_bytes(std::span(header))) && header == header_) {
        file->readAhead(0, bytes);  // so that what plays is read from memory
        std::uint64_t at = header_.size();
        for (const Kept& k : sounds_) {
            auto pages = engine::ClipPages::open(file, at, samplesOf(k));
            // Clips already opened are dropped too, so the caller never gets a partial set.
            if (!pages) return {};  // no room to reserve: made in memory
            clips.emplace_back(k.name, k.channels, std::move(pages));
            at += samplesOf(k) * sizeof(std::int16_t);
        }
        return clips;
    }
    engine::log("the " + what_ + " cache " + engine::quotePath(file_) +
                " is stale or broken; making the " + what_ + " again");
    return {};
}

// The header goes first and unchanged, since read() compares it byte for byte, padding included.
void SoundCache::write(std::span<const engine::AudioClip* const> clips) const {
    std::string bytes = header_;
    for (const engine::AudioClip* clip : clips) {
        const std::span<const std::int16_t> samples = clip->samples();
        bytes.append(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
    }
    std::string error;
    if (!engine::writeFileAtomically(file_, bytes, error))
        engine::log("cannot save the " + what_ + " cache: " + error);
}

}  // namespace content
