#pragma once
// What is done to a whole sound, sample by sample in order: the same for a sound in one buffer
// and for a long loop kept in pieces. A looping sound wraps round: stateful work (a filter) is
// first run over the loop's last kSettleSeconds, so that it enters the start with the state the
// end leaves and its tail crosses the seam.
//
// `Sound` has frames(), channels(), loops(), get(frame, channel) and at(frame, channel), the
// sample itself to change.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/audio/AudioClip.h"

namespace content::synth {

// Takes out any offset below hearing, a sample at a time.
class DcBlocker {
public:
    static constexpr float kPole = 0.9974f;  // about 20 Hz at 48 kHz
    float process(float s) {
        lastOut_ = s - lastIn_ + kPole * lastOut_;
        lastIn_ = s;
        return lastOut_;
    }

private:
    float lastIn_ = 0.0f, lastOut_ = 0.0f;
};

template <class Sound>
class SampleOps {
public:
    static constexpr int kSettleSeconds = 4;  // longer than any tail we make

    // Replaces every sample of `channel`, in order, by fn(sample): for stateful work such as
    // filters.
    template <class Fn>
    void transform(int channel, Fn fn) {
        Sound& s = self();
        for (int i = primeFrom(); i < s.frames(); ++i) fn(s.get(i, channel));
        for (int i = 0; i < s.frames(); ++i) {
            float& v = s.at(i, channel);
            v = fn(v);
        }
    }
    // Takes out any offset below hearing (a DC blocker).
    void removeDc() {
        for (int c = 0; c < self().channels(); ++c) {
            DcBlocker dc;
            transform(c, [&dc](float s) { return dc.process(s); });
        }
    }
    float peak() const {
        float most = 0.0f;
        forEach([&](float s) { most = std::max(most, std::abs(s)); });
        return most;
    }
    float rms() const {
        double sum = 0.0;
        forEach([&](float s) { sum += static_cast<double>(s) * s; });
        const std::size_t n = static_cast<std::size_t>(self().frames()) * self().channels();
        return n == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / n));
    }
    void scale(float gain) {
        change([gain](float s) { return s * gain; });
    }
    // Scales so the loudest sample is `peak`.
    void normalize(float peak) {
        if (const float most = this->peak(); most > 0.0f) scale(peak / most);
    }
    // Rounds a loud sum smoothly instead of cutting it off.
    void softClip(float drive) {
        change([drive](float s) { return std::tanh(drive * s) / drive; });
    }

protected:
    // Where the run that only primes an effect starts; frames() (none) for a one-shot sound.
    int primeFrom() const {
        const Sound& s = self();
        return s.loops() ? std::max(0, s.frames() - kSettleSeconds * engine::AudioClip::kSampleRate)
                         : s.frames();
    }

private:
    Sound& self() { return static_cast<Sound&>(*this); }
    const Sound& self() const { return static_cast<const Sound&>(*this); }
    // Every sample in the order they are stored, frame by frame.
    template <class Fn>
    void forEach(Fn fn) const {
        const Sound& s = self();
        for (int i = 0; i < s.frames(); ++i)
            for (int c = 0; c < s.channels(); ++c) fn(s.get(i, c));
    }
    template <class Fn>
    void change(Fn fn) {
        Sound& s = self();
        for (int i = 0; i < s.frames(); ++i)
            for (int c = 0; c < s.channels(); ++c) {
                float& v = s.at(i, c);
                v = fn(v);
            }
    }
};

}  // namespace content::synth
