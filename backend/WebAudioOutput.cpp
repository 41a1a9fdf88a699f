#include "backend/WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace backend {

WebAudioOutput::WebAudioOutput(engine::Audio& audio)
    : audio_(audio),
      ring_(static_cast<std::size_t>(kRingFrames * engine::Audio::kChannels)),
      chunk_(static_cast<std::size_t>(kAheadFrames * engine::Audio::kChannels)) {
    static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
    audio_.attachDevice();
    // The page's skidraAudio (web/page.js) makes the context and the worklet over the ring.
    EM_ASM({ Module.skidraAudio.start($0, $1, $2, $3, $4, $5); }, ring_.data(), kRingFrames,
           engine::Audio::kChannels, &written_, &played_, engine::AudioClip::kSampleRate);
}

WebAudioOutput::~WebAudioOutput() {
    EM_ASM({ Module.skidraAudio.stop(); });
    audio_.detachDevice();
}

void WebAudioOutput::pump() {
    const std::uint32_t written = written_.load(std::memory_order_relaxed);
    const std::uint32_t played = played_.load(std::memory_order_acquire);
    const int room = kAheadFrames - static_cast<int>(written - played);
    const int frames = std::min(room, audio_.queuedFrames());
    if (frames <= 0) return;
    audio_.read(chunk_.data(), frames);
    const int channels = engine::Audio::kChannels;
    const int at = static_cast<int>(written % kRingFrames);
    const int first = std::min(frames, kRingFrames - at);
    std::copy_n(chunk_.begin(), first * channels, ring_.begin() + at * channels);
    std::copy_n(chunk_.begin() + first * channels, (frames - first) * channels, ring_.begin());
    written_.store(written + static_cast<std::uint32_t>(frames), std::memory_order_release);
}

void WebAudioOutput::setPaused(bool on) {
    audio_.setPaused(on);
}

}  // namespace backend
