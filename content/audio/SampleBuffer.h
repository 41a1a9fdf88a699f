#pragma once
// Float samples that a sound is built up in before it becomes a 16-bit clip. A looping buffer
// wraps everything round: a note that rings past the end sounds at the start, and effects and
// filters are first run over the loop's last kSettleSeconds (see SampleOps), so that their
// tails cross the seam as well and the loop's end joins its start.
#include <algorithm>
#include <string>
#include <vector>

#include "content/audio/SampleOps.h"
#include "engine/audio/AudioClip.h"

namespace content::synth {

// The size of a sound, known before it is made: a clip tells its length without synthesis.
struct SoundShape {
    int channels;
    double seconds;
    bool loop = false;
    constexpr int frames() const {
        return static_cast<int>(seconds * engine::AudioClip::kSampleRate);
    }
};

class SampleBuffer : public SampleOps<SampleBuffer> {
public:
    static constexpr int kRate = engine::AudioClip::kSampleRate;

    SampleBuffer(int channels, int frames, bool loop = false);
    explicit SampleBuffer(const SoundShape& shape)
        : SampleBuffer(shape.channels, shape.frames(), shape.loop) {}
    static SampleBuffer seconds(int channels, double length, bool loop = false) {
        return SampleBuffer(SoundShape{channels, length, loop});
    }
    // `frames` frames of a loop of `loop`'s shape from frame `from` on: what is added anywhere
    // in the loop lands here when it falls in them, so a long loop can be made a piece at a time.
    // Its own frames count from 0; it primes no effect (a window has no end of its own).
    static SampleBuffer window(const SoundShape& loop, int from, int frames);

    int channels() const { return channels_; }
    int frames() const { return frames_; }
    bool loops() const { return loop_; }

    // Adds to one channel of a frame; past the end is wrapped round (loop) or dropped.
    void add(long frame, int channel, float v);
    // A place in the stereo field, -1 left .. 1 right, as the two sides' gains (equal power:
    // loudness stays even across the field).
    struct Pan {
        explicit Pan(float pan);
        float left, right;
    };
    // Adds a mono value placed in the stereo field; a mono buffer takes it as it is.
    void addPanned(long frame, float v, Pan pan);
    float get(int frame, int channel) const { return data_[index(frame, channel)]; }
    float& at(int frame, int channel) { return data_[index(frame, channel)]; }

    // Runs `send` through a stereo effect (process(inL, inR, wetL&, wetR&)) and adds the wet
    // output times `gain`. Both buffers are the same length.
    template <class Effect>
    void addWet(const SampleBuffer& send, Effect& fx, float gain);
    // Runs `send` from frame `from` on through `fx` with the output dropped: the state the end
    // of a loop leaves.
    template <class Effect>
    static void runThrough(const SampleBuffer& send, int from, Effect& fx);
    void mixIn(const SampleBuffer& other, float gain);
    engine::AudioClip toClip(std::string name) const;

private:
    std::size_t index(long frame, int channel) const {
        return static_cast<std::size_t>(frame) * channels_ + channel;
    }
    int channels_;
    int frames_;
    bool loop_;
    int origin_ = 0;  // a window's first frame in its loop
    int period_;      // what frames added wrap round at; 0 for a one-shot sound
    std::vector<float> data_;
};

template <class Effect>
void SampleBuffer::runThrough(const SampleBuffer& send, int from, Effect& fx) {
    float wl = 0.0f, wr = 0.0f;
    for (int i = from; i < send.frames(); ++i)
        fx.process(send.get(i, 0), send.get(i, send.channels() - 1), wl, wr);
}

template <class Effect>
void SampleBuffer::addWet(const SampleBuffer& send, Effect& fx, float gain) {
    runThrough(send, primeFrom(), fx);
    float wl = 0.0f, wr = 0.0f;
    for (int i = 0; i < frames_; ++i) {
        fx.process(send.get(i, 0), send.get(i, send.channels() - 1), wl, wr);
        if (channels_ == 2) {
            data_[index(i, 0)] += wl * gain;
            data_[index(i, 1)] += wr * gain;
        } else {
            data_[index(i, 0)] += 0.5f * (wl + wr) * gain;
        }
    }
}

}  // namespace content::synth
