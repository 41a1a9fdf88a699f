#include "backend/AudioOutput.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace backend {

namespace {
constexpr const char* kDummyDriver = "dummy";
}

AudioOutput::AudioOutput(engine::Audio& audio) : audio_(audio) {
    if (openDevice()) return;
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Over SDL_AUDIODRIVER too: that is what just failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
    if (openDevice())
        engine::warn("no sound device (" + reason + "); the game goes on without sound");
    else
        engine::warn("no sound output at all (" + reason + "; dummy driver: " + SDL_GetError() +
                     ")");
}

bool AudioOutput::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = engine::AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(engine::Audio::kChannels);
    want.samples = kDeviceFrames;
    want.callback = &AudioOutput::fill;
    want.userdata = &audio_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, so fill() sees one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    // SDL opens a device paused, so the mixer is attached before the next line lets the first
    // callback run.
    audio_.attachDevice();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// The device closes before the mixer is detached, so no callback reads from a detached mixer.
AudioOutput::~AudioOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // returns once the callback has finished
        audio_.detachDevice();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* AudioOutput::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "none";
}

void AudioOutput::setPaused(bool on) {
    audio_.setPaused(on);
    if (device_) SDL_PauseAudioDevice(device_, on ? 1 : 0);
}

void AudioOutput::fill(void* audio, Uint8* stream, int bytes) {
    // One frame is a float for each channel: in stereo, 4096 bytes / 8 = 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * engine::Audio::kChannels);
    static_cast<engine::Audio*>(audio)->read(reinterpret_cast<float*>(stream), frames);
}

}  // namespace backend
