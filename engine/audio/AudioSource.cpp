#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"

namespace engine {

AudioSource::~AudioSource() {
    // The service holds a plain pointer, so it must be dropped before this object goes; audio_ is
    // null if onCreate() has not run.
    if (audio_) audio_->remove(*this);
}

void AudioSource::onCreate() {
    audio_ = &gameObject().engine().system<Audio>();
    audio_->add(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::play() {
    // The voice holds its own reference, so assigning `clip` later changes nothing until the next
    // play().
    main_.clip = clip;
    main_.position = 0.0;
    playing_ = clip != nullptr;
    paused_ = false;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || oneShot->empty()) return;
    auto slot = std::find_if(oneShots_.begin(), oneShots_.end(),
                             [](const AudioVoice& v) { return !v.active(); });
    if (slot == oneShots_.end())
        slot = std::max_element(
            oneShots_.begin(), oneShots_.end(), [](const AudioVoice& a, const AudioVoice& b) {
                // Compares the share played: 9000 of 10000 frames (0.9) gives way before 24000 of
                // 48000 (0.5). Empty clips were turned away above, so nothing divides by zero.
                return a.position / a.clip->frames() < b.position / b.clip->frames();
            });
    if (audio_) audio_->oneShotStarted(*oneShot);
    slot->clip = std::move(oneShot);
    slot->position = 0.0;
    slot->volumeScale = volumeScale;
}

void AudioSource::stop() {
    main_.clear();
    for (AudioVoice& v : oneShots_) v.clear();
    playing_ = false;
    paused_ = false;
}

void AudioSource::pause() {
    // Pausing an idle source is ignored; otherwise the next one-shot would be held silent until
    // unPause().
    if (isPlaying()) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    return playing_ || std::any_of(oneShots_.begin(), oneShots_.end(),
                                   [](const AudioVoice& v) { return v.active(); });
}

double AudioSource::time() const {
    return main_.position / AudioClip::kSampleRate;
}

void AudioSource::setTime(double seconds) {
    if (!main_.active() || main_.clip->empty()) return;
    // The upper bound is the last frame: 2 s into a 48000-frame clip lands on 47999.
    main_.position = std::clamp(seconds * AudioClip::kSampleRate, 0.0, main_.clip->frames() - 1.0);
}

void AudioSource::mixInto(float* out, int frames, float gain, bool heard) {
    if (paused_) return;
    const double step = std::clamp(pitch, 0.0f, kMaxPitch);
    const float g = mute ? 0.0f : gain * std::max(0.0f, volume);
    // False once the voice has run out.
    auto run = [&](AudioVoice& v, float vg, bool loops) {
        const bool sounds = vg > 0.0f && (heard || v.clip->made());
        return sounds ? v.mix(out, frames, vg, step, loops) : v.skip(frames, step, loops);
    };
    if (playing_) {
        playing_ = run(main_, g, loop);
        if (!playing_) main_.clear();
    }
    for (AudioVoice& v : oneShots_)
        if (v.active() && !run(v, g * v.volumeScale, false)) v.clear();
}

}  // namespace engine
