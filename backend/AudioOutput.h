#pragma once
// The sound device, fed by the engine's mixer. SDL calls fill() on its own thread; it takes
// what the game loop has mixed into the engine's ring and nothing else, so when the loop stalls
// the device plays silence. Where no device opens (no sound card) the output runs on SDL's
// dummy driver, with one log line, and the game goes on.
#include <SDL_audio.h>

namespace engine {
class Audio;
}

namespace backend {

class AudioOutput {
public:
    static constexpr int kDeviceFrames = 512;  // per callback: about 11 ms

    explicit AudioOutput(engine::Audio& audio);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool isOpen() const { return device_ != 0; }
    // The driver in use: "alsa", "pulseaudio", "dummy", ...
    const char* driver() const;
    // Holds the device and the mixer (the loop's pause).
    void setPaused(bool on);

    // SDL's callback: `bytes` of interleaved stereo float from the engine's ring.
    static void fill(void* audio, Uint8* stream, int bytes);

private:
    bool openDevice();
    engine::Audio& audio_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace backend
