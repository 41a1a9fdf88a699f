#pragma once
// Sounds as once made, kept in a file in the data folder: making them takes time and working
// memory, so a later start reads their 16-bit samples instead, and only those it plays (see
// engine::ClipPages). The file is keyed by what made them (a version, the sample rate, their
// shapes); one under another key, or one that does not read, is made again and rewritten, with
// one log line.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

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

    std::filesystem::path file() const { return file_; }
    // Every sound kept under the key, in order, over the file; none when it holds none (a
    // first start needs no log line).
    std::vector<engine::AudioClip> read() const;
    // Keeps `clips`, one for each of the sounds in order; a failed save is one log line.
    void write(std::span<const engine::AudioClip* const> clips) const;

private:
    std::filesystem::path file_;
    std::string what_;
    std::string header_;  // the magic and the key, as the file begins
    std::vector<Kept> sounds_;
};

}  // namespace content
