#pragma once
// Every sound the game plays, by name: the names are those of the sound manager's clip slots
// where it has one. A sound is made on first use and shared after (a clip is immutable).
#include <future>
#include <memory>
#include <span>
#include <string_view>

#include "content/audio/SampleBuffer.h"
#include "engine/audio/AudioClip.h"

namespace content {

struct SoundInfo {
    std::string_view name;
    std::string_view use;  // what the game plays it for
    synth::SampleBuffer (*make)();
    float loudnessDb;  // RMS level it is brought to, dB below full scale, as far as its peaks allow
    bool loops;
};

using SoundClip = std::shared_ptr<const engine::AudioClip>;

std::span<const SoundInfo> soundTable();
// Starts making every sound on worker threads, for a start that has other work meanwhile.
void makeSoundsAhead();
// Null and a log line for a name not in the table. The music loop is the one musicLoopLater()
// makes: this waits for it.
SoundClip sound(std::string_view name);
// The music loop takes over a second to make, so it is made on a worker thread and nobody
// waits for it; the same future on every call. A process that ends first stops the work.
std::shared_future<SoundClip> musicLoopLater();
// Every sound's loudest sample stays below this.
inline constexpr float kSoundPeakCeiling = 0.89f;  // -1 dBFS
// Made from the recipe, uncached: for tests and for listening.
engine::AudioClip makeSound(const SoundInfo& info);

}  // namespace content
