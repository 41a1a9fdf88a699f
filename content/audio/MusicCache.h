#pragma once
// The music loop as once made, kept in the data folder: making it takes over a second and its
// working floats are the largest memory of a run, so a later start reads its 16-bit clip
// instead. The file is keyed by the synthesis' version, the sample rate and the loop's shape;
// one under another key, or one that does not read, is made again and rewritten, with one log
// line.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace content {

class MusicCache {
public:
    static constexpr const char* kFileName = "music.cache";

    // Kept in `folder`, under `key` (the music's own unless a test gives another).
    explicit MusicCache(const std::filesystem::path& folder, std::string key = musicKey());

    // What the loop depends on, one line.
    static std::string musicKey();

    // The clip kept under the key, named `name`; null when there is none.
    std::shared_ptr<const engine::AudioClip> read(std::string name) const;
    // Keeps `clip` under the key; a failed save is one log line.
    void write(const engine::AudioClip& clip) const;

private:
    std::filesystem::path file_;
    std::string header_;  // the magic and the key, as the file begins
};

}  // namespace content
