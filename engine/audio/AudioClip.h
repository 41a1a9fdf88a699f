#pragma once
// A sound: 16-bit PCM at the engine's one sample rate, mono or stereo (interleaved L, R).
// Made in code; immutable once made, so sources share one clip through
// std::shared_ptr<const AudioClip>. A clip of later() knows its length at once and makes its
// samples on first use: a run that nobody hears never makes them. A clip over pages (a file)
// reads only what is played. A growing() clip is made while it plays.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ClipPages;

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kMaxChannels = 2;

    AudioClip() = default;
    // `samples` holds frames * channels values, interleaved; channels is 1 or 2.
    AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
    // Floats in [-1, 1] (clamped beyond), rounded to 16 bits.
    static AudioClip fromFloats(std::string name, int channels, std::span<const float> samples);
    // A clip over samples kept in a file: only those a voice plays are ever read.
    AudioClip(std::string name, int channels, std::shared_ptr<const ClipPages> pages);
    // A clip of `frames` frames whose samples `make` gives on first use, on whichever thread
    // asks first (the others wait). What it makes is cut or padded with silence to that length,
    // with a log line unless it made nothing (a maker that gave up). `make` gives a clip that
    // owns its samples or one over pages of that length.
    using Maker = std::function<AudioClip()>;
    static std::shared_ptr<const AudioClip> later(std::string name, int channels, int frames,
                                                  Maker make);

    // A clip of `frames` frames (silence) whose samples one maker adds in order with append(),
    // while voices play what is there: a long clip heard before it is all made.
    static std::shared_ptr<AudioClip> growing(std::string name, int channels, int frames);
    // The maker's side of a growing clip: the next samples, whole frames, after those made so
    // far; what would run past its end is dropped.
    void append(std::span<const std::int16_t> samples);
    // Frames from the first on whose samples are there: all of them but for a growing clip that
    // is still being made. A voice plays no further.
    int framesMade() const {
        return growing_ ? growing_->load(std::memory_order_acquire) : frames_;
    }

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frames() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / kSampleRate; }  // seconds
    bool empty() const { return frames_ == 0; }
    // Makes them first for a clip of later(), and reads every page of a clip over pages; a
    // growing clip's are whole once framesMade() is frames().
    std::span<const std::int16_t> samples() const;
    // What a voice reads: the clip's first sample, with frames [first, first + count) in memory,
    // running round to the start for a loop (past the end of any other clip there is nothing).
    // Makes a clip of later() but reads no page beyond those.
    const std::int16_t* framesAt(int first, int count, bool loop) const;
    // False only for a clip of later() whose samples nobody has asked for yet.
    bool made() const { return !later_ || later_->made.load(std::memory_order_acquire); }
    // How many clips of later() this process has made: what a run that nobody hears keeps at 0.
    static int laterClipsMade() { return laterMade_.load(std::memory_order_relaxed); }
    // One sample as a float in [-1, 1).
    float sample(int frame, int channel) const {
        return samples()[static_cast<std::size_t>(frame) * channels_ + channel] * kToFloat;
    }
    // Writes a 16-bit WAV file to an output (OutputStream.h: a file whole or not at all), for
    // listening to what the game makes; false, with the reason in `error`, if it cannot.
    bool saveWav(const std::string& path, std::string& error) const;

    static constexpr float kToFloat = 1.0f / 32768.0f;

private:
    void makeOnce() const;

    struct Later {
        Maker make;
        std::once_flag once;
        std::atomic<bool> made = false;
    };

    std::string name_;
    int channels_ = 1;
    int frames_ = 0;
    mutable std::vector<std::int16_t> samples_;       // filled once by later_'s maker
    mutable std::shared_ptr<const ClipPages> pages_;  // else where they are read from
    std::unique_ptr<Later> later_;
    std::unique_ptr<std::atomic<int>> growing_;  // a growing clip's frames made
    static inline std::atomic<int> laterMade_ = 0;
};

}  // namespace engine
