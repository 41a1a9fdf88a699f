#pragma once
// Every sound the game plays, by name: the names are those of the sound manager's clip slots
// where it has one. A sound is made on first use and shared after (a clip is immutable).
// A run that nobody hears (headless, tests, no sound device) makes none of them.
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "content/audio/SampleBuffer.h"
#include "content/audio/SoundCache.h"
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
// The music loop, once it can play. Heard: the first call starts a worker that makes the music and
// then every effect, unless the cache in `cacheFolder` holds them (no folder: always made): kept
// effects are read only as they play, the kept music as well, and made music is ready once its
// first bars are. Nobody waits for the work: the whole loop takes over a second, and a process
// that ends first stops it, unless it can keep the sounds in the folder (then the end waits).
// Not heard: at once, and no sound is made or read.
std::shared_future<SoundClip> musicLoopLater(bool heard,
                                             const std::filesystem::path& cacheFolder = {});
// The music loop, read from the cache in `cacheFolder`, else made a few bars at a time into a
// growing clip and, once whole, kept there for the next start (no folder: nothing kept). It is
// handed to `playable` as soon as it can play: read, or its first bars made. Returns once it is
// all there. What the worker of musicLoopLater() runs.
using Playable = std::function<void(const SoundClip& loop)>;
SoundClip musicLoopFrom(const std::filesystem::path& cacheFolder, const Playable& playable = {});
// What the music and the effects are kept under: any change to what they sound like changes it.
std::string musicKey();
std::string effectsKey();
// The files in `folder` that keep them, under `key` (a test may give another), and what they
// are called there (SoundCache::fileName).
inline constexpr const char* kMusicCache = "music";
inline constexpr const char* kEffectsCache = "effects";
SoundCache musicCache(const std::filesystem::path& folder, const std::string& key = musicKey());
SoundCache effectsCache(const std::filesystem::path& folder, const std::string& key = effectsKey());
// Every sound's loudest sample stays below this.
inline constexpr float kSoundPeakCeiling = 0.89f;  // -1 dBFS
// Made from the recipe, uncached: for tests and for listening.
engine::AudioClip makeSound(const SoundInfo& info);

}  // namespace content
