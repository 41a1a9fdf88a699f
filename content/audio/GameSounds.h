#pragma once
// Every sound the game plays, by name: the names are those of the sound manager's clip slots
// where it has one. A sound is made on first use and shared after (a clip is immutable).
// A run that nobody hears (headless, tests, no sound device) makes none of them.
#include <filesystem>
#include <future>
#include <memory>
#include <span>
#include <string_view>

#include "content/audio/SampleBuffer.h"
#include "engine/audio/AudioClip.h"

namespace content {

struct SoundInfo {
    std::string_view name;
    std::string_view use;                         // what the game plays it for
    engine::AudioClip (*make)(const SoundInfo&);  // brought to its loudness
    synth::SoundShape shape;                      // what make() gives, known without making it
    float loudnessDb;  // RMS level it is brought to, dB below full scale, as far as its peaks allow
};

using SoundClip = std::shared_ptr<const engine::AudioClip>;

std::span<const SoundInfo> soundTable();
// Null and a log line for a name not in the table. The clip knows its length at once; its
// samples are made when something first reads them (a mixer that is heard, or an export).
SoundClip sound(std::string_view name);
// The music loop, once it plays without a wait. Heard: the first call starts making every sound
// on worker threads (the start has other work meanwhile, and a first play need not wait); the
// music takes over a second, so nobody waits for it, and a process that ends first stops the
// work. The loop is read from the cache in `cacheFolder` when it holds it (no folder: always
// made). Not heard: at once, and its samples are neither made nor read.
std::shared_future<SoundClip> musicLoopLater(bool heard,
                                             const std::filesystem::path& cacheFolder = {});
// The music loop's samples, read from the cache in `cacheFolder`, else made and kept there for
// the next start (no folder: made, nothing kept). What the worker of musicLoopLater() gives.
SoundClip musicLoopFrom(const std::filesystem::path& cacheFolder);
// Every sound's loudest sample stays below this.
inline constexpr float kSoundPeakCeiling = 0.89f;  // -1 dBFS
// Made from the recipe, uncached: for tests and for listening.
engine::AudioClip makeSound(const SoundInfo& info);

}  // namespace content
