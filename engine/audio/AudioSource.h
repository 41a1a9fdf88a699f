#pragma once
// A sound player on a scene object. It plays its clip (once or looping) and, layered over it,
// any number of one-shot clips up to kMaxOneShots; the mixer (Audio) reads all playing sources
// every frame. Volume, pitch and mute apply to the clip and the one-shots alike, at once, also
// to what already sounds. A muted source is silent but its time runs on. Disabling the source
// or its object stops it; enabling it again plays the clip from the start when playOnAwake.
#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

class Audio;

class AudioSource : public Component {
public:
    static constexpr int kMaxOneShots = 8;
    static constexpr float kMaxPitch = 3.0f;

    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed, 0..kMaxPitch; 2 is an octave up and twice as fast
    bool mute = false;
    bool playOnAwake = true;

    // Plays `clip` from its start; what played before on the clip stops, one-shots go on.
    void play();
    // Plays `oneShot` once over whatever sounds, at volume * volumeScale. When kMaxOneShots
    // already sound, the one nearest its end makes room.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void stop();
    // Holds everything where it is (one-shots started meanwhile wait too); unPause() goes on.
    void pause();
    void unPause();
    // The clip or a one-shot sounds (muted counts: it still runs).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the playing or paused clip, seconds and frames; 0 when it is stopped.
    double time() const;
    void setTime(double seconds);  // moves the playing or paused clip; nothing when stopped
    double timeSamples() const { return main_.position; }

    // Called by the mixer: adds this source's output for `frames` frames, times `gain`. Unless
    // the output is `heard`, a clip whose samples are not made yet only moves on: nobody
    // listens, so nothing makes them.
    void mixInto(float* out, int frames, float gain, bool heard);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    AudioVoice main_;
    std::array<AudioVoice, kMaxOneShots> oneShots_{};
    bool playing_ = false;
    bool paused_ = false;
    Audio* audio_ = nullptr;  // the service this source is registered with
};

}  // namespace engine
