#pragma once
// Sounds as once made, kept in a file in the data folder: making them takes time and working
// memory, so a later start reads their 16-bit samples instead, and only those it plays (see
// engine::ClipPages). The file is keyed by what made them (a version, the sample rate, their
// shapes) and carries a checksum of the samples; one under another key, one whose samples do
// not match it (a damaged disk) or one that does not read is made again and rewritten, with one
// log line. A folder in its place is said to be one, once; then nothing is kept.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class OpenFile;
}

namespace content {

class SoundCache {
public:
    // What the file holds, one after another.
    struct Kept {
        std::string name;
        int channels;
        int frames;
    };

    // The file <what>.cache in `folder`, keeping `sounds` under `key`; `what` names them in the
    // log too ("music").
    SoundCache(const std::filesystem::path& folder, std::string what, const std::string& key,
               std::vector<Kept> sounds);
    static std::string fileName(const std::string& what) { return what + ".cache"; }

    std::filesystem::path file() const { return file_; }
    // Every sound kept under the key, in order, over the file; none when it holds none (a
    // first start needs no log line). Reads every sample once, for the checksum.
    std::vector<engine::AudioClip> read() const;
    // Keeps `clips`, one for each of the sounds in order; a failed save is one log line.
    void write(std::span<const engine::AudioClip* const> clips) const;

private:
    // What the file begins with: the title, the samples' checksum, padding.
    std::string headerFor(std::uint64_t checksum) const;
    bool isFolder() const;
    static std::uint64_t samplesChecksum(const engine::OpenFile& file, std::size_t from,
                                         std::size_t to);
    // The kept sounds over `file`, the first at byte `at`.
    std::vector<engine::AudioClip> over(std::shared_ptr<const engine::OpenFile> file,
                                        std::uint64_t at) const;

    std::filesystem::path file_;
    std::string what_;
    std::string title_;  // the magic and the key
    std::vector<Kept> sounds_;
};

}  // namespace content
