#pragma once
// The sound service: the registry of audio sources, the master volume, a pause flag and the
// mixer. Everything here runs on the game thread except read(), which the sound device's
// callback calls: the two meet only in a lock-free ring of mixed frames.
//
// Each frame (advance) the game side mixes the frame's audio into the ring:
//  - headless (no device): exactly the real time the frame covered, so sources run out, loop
//    and report isPlaying at the times a window build would, and tests can read() the result;
//    a clip of AudioClip::later() not made yet only moves on here, so nothing makes it;
//  - with a device attached: enough to keep the ring kDeviceLatencyFrames ahead of what the
//    device has taken, which follows the device's own clock. When the game loop stalls the ring
//    runs dry and the device plays silence, never stale or half-written frames.
// Output is interleaved stereo float at AudioClip::kSampleRate: the backend opens its device
// in that format, calls attachDevice() and, from the device's callback, read().
// Sources register themselves when they are created; the service is made on first use.
#include <functional>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/audio/AudioRing.h"
#include "engine/audio/Limiter.h"

namespace engine {

class Engine;
class AudioSource;
class AudioClip;

class Audio : public EngineSystem {
public:
    static constexpr int kChannels = AudioRing::kChannels;
    static constexpr int kDeviceLatencyFrames = 3072;  // 64 ms
    static constexpr int kRingFrames = 8192;           // room for the latency and a long frame
    static constexpr int kBlockFrames = 512;           // mixed at a time into the ring
    static constexpr int kMaxSources = 256;  // room kept so adding a source rarely allocates

    explicit Audio(Engine& engine);

    float masterVolume = 1.0f;
    // Paused: silence, and no source moves on.
    void setPaused(bool on) { paused_ = on; }
    bool paused() const { return paused_; }

    // Mixes every playing source into `out` (frames * kChannels floats, overwritten) through the
    // master bus's limiter, so no sample reaches full scale, and moves them on by that much.
    // Game thread; advance() calls it, tests may call it directly.
    void mix(float* out, int frames);
    // Device side, one thread: copies up to `frames` mixed frames and fills the rest with
    // silence. Returns how many were mixed audio. Never blocks or allocates.
    int read(float* out, int frames) noexcept;
    // Called by the backend round opening and closing the sound device.
    void attachDevice() { device_ = true; }
    void detachDevice() { device_ = false; }
    bool deviceAttached() const { return device_; }
    int queuedFrames() const { return ring_.size(); }

    void advance() override;

    void add(AudioSource& source);
    void remove(AudioSource& source);
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Hears of every one-shot a source starts (the effects), for traces and tests.
    using OneShotListener = std::function<void(const AudioClip& clip)>;
    void addOneShotListener(OneShotListener l) { oneShotListeners_.push_back(std::move(l)); }
    void oneShotStarted(const AudioClip& clip) const;

private:
    void produce(int frames);

    Engine& engine_;
    std::vector<AudioSource*> sources_;
    std::vector<OneShotListener> oneShotListeners_;
    AudioRing ring_;
    Limiter limiter_;
    std::vector<float> block_;
    double owedFrames_ = 0.0;  // headless: elapsed time not yet mixed, in frames
    bool paused_ = false;
    bool device_ = false;
};

}  // namespace engine
