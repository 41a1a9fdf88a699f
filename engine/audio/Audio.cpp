#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

Audio::Audio(Engine& engine)
    : engine_(engine),
      ring_(kRingFrames),
      limiter_(AudioClip::kSampleRate),
      block_(static_cast<std::size_t>(kBlockFrames) * kChannels) {
    sources_.reserve(kMaxSources);
}

void Audio::add(AudioSource& source) {
    // A source listed twice would be mixed, and moved on, twice per block.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void Audio::remove(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void Audio::oneShotStarted(const AudioClip& clip) const {
    for (const OneShotListener& l : oneShotListeners_) l(clip);
}

void Audio::mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    if (paused_) return;
    for (AudioSource* s : sources_)
        if (s->isPlaying()) s->mixInto(out, frames, masterVolume, device_);
    // Silence too, so the envelope eases off while nothing sounds.
    limiter_.process(out, frames);
}

int Audio::read(float* out, int frames) noexcept {
    const int got = ring_.read(out, frames);
    std::fill(out + static_cast<std::size_t>(got) * kChannels,
              out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    return got;
}

void Audio::advance() {
    if (device_) {
        // With 1000 frames queued, 2072 are mixed; a ring already at or above the latency gives
        // zero or less, and produce() then does nothing.
        produce(kDeviceLatencyFrames - ring_.size());
        return;
    }
    owedFrames_ += static_cast<double>(engine_.time().unscaledDeltaTime) * AudioClip::kSampleRate;
    const double whole = std::floor(owedFrames_);
    // The fraction is carried over so rounding loses no time: a frame of 1/144 s owes 333.33
    // frames, mixes 333 and keeps 0.33.
    owedFrames_ -= whole;
    produce(static_cast<int>(whole));
}

void Audio::produce(int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kBlockFrames);
        mix(block_.data(), n);
        ring_.write(block_.data(), n);  // headless with nobody reading: the rest is dropped
        frames -= n;
    }
}

}  // namespace engine
