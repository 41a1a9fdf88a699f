#include "content/audio/Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/audio/Noise.h"
#include "engine/Math.h"

namespace content::synth {

namespace {

using engine::kTwoPiOf;
constexpr float kRate = SampleBuffer::kRate;
constexpr int kFilterUpdateFrames = 32;  // a sweeping cutoff is recomputed this often
constexpr double kA4 = 440.0;
constexpr int kA4Midi = 69;
constexpr float kCentsPerOctave = 1200.0f;
constexpr double kSemitonesPerOctave = 12.0;
constexpr float kVibratoFadeIn = 0.25f;  // seconds
constexpr double kPhaseSpread = 0.37;    // unison copies start apart: no thump of aligned edges

long framesOf(float seconds) {
    return static_cast<long>(seconds * kRate);
}
float secondsOf(long frame) {
    return static_cast<float>(frame) / kRate;
}

// A different, repeatable noise for every hit.
std::uint32_t seedFor(long at, std::uint32_t salt) {
    constexpr std::uint32_t kGolden = 2654435761u;
    return static_cast<std::uint32_t>(at) * kGolden ^ salt;
}

constexpr float kTailFade = 0.01f;  // seconds: anything cut off at its length fades out first

// The drum kit, as data.
constexpr Sweep kKickBody{155.0f, 45.0f, 0.03f, 0.13f, 0.4f};
constexpr Burst kKickClick{Biquad::Type::LowPass, 3000.0f, 3000.0f, 1.0f,
                           Biquad::kButterworthQ, 0.003f,  0.02f};
constexpr float kKickClickLevel = 0.25f;
// Equal start and end pitches hold it at 185 Hz, whatever the glide.
constexpr Sweep kSnareBody{185.0f, 185.0f, 1.0f, 0.05f, 0.3f};
constexpr float kSnareBodyLevel = 0.5f;
// Noise held to bands, not everything above a cut: plain white noise up high is hiss.
constexpr Burst kSnareHiss{Biquad::Type::BandPass, 3000.0f, 3000.0f, 1.0f, 0.5f, 0.08f, 0.3f};
constexpr float kHatHz = 9000.0f;
constexpr float kHatQ = 0.8f;
// After five time constants e^-5, about 0.7%, is left: a decay of 0.035 s gives a hat of 0.175 s.
constexpr float kHatLengthInDecays = 5.0f;
constexpr float kCymbalHz = 7000.0f;
constexpr float kCymbalQ = 0.5f;
constexpr float kCymbalDecayFraction = 0.18f;  // well down by its end: no audible cut

// The decay fractions are multiplied by the note's length, so a longer bell rings longer, but the
// index decay is in seconds: the bright strike lasts the same at any length.
struct Chime {
    static constexpr double kRatio = 3.5;  // inharmonic: a bell, not an organ
    static constexpr float kIndex = 1.4f;
    static constexpr float kIndexDecay = 0.06f;
    static constexpr float kDecayFraction = 0.25f;
    static constexpr float kOvertoneLevel = 0.25f;
    static constexpr float kOvertoneDecayFraction = 0.08f;
    static constexpr float kAttack = 0.002f;
};

float attackRamp(float t, float attack) {
    return std::min(1.0f, t / attack);
}
// Full until the last 10 ms, then a straight line to zero: with a length of 0.4 s, t = 0.395 gives
// 0.5. A sound shorter than 10 ms never reaches full level.
float tailFade(float t, float length) {
    return std::clamp((length - t) / kTailFade, 0.0f, 1.0f);
}
// An exponential fall with time constant `seconds`, as the factor it takes each frame.
struct Fall {
    // Multiplying by this once a frame spares an exp per sample; after `seconds` the product has
    // come down to 1/e, about 0.37.
    explicit Fall(float seconds) : perFrame(std::exp(-1.0f / (seconds * kRate))) {}
    float perFrame;
};

}  // namespace

// Equal temperament, fractions allowed: 69 gives 440 Hz, 81 gives 880, 60 about 261.6.
double midiToHz(double midi) {
    return kA4 * std::pow(2.0, (midi - kA4Midi) / kSemitonesPerOctave);
}

void playNote(SampleBuffer& out, long at, const Voice& v, double midi, float held, float gain,
              float pan) {
    const int copies = std::max(1, v.unison);
    std::vector<Oscillator> oscs;
    std::vector<double> ratio;
    std::vector<float> gainL, gainR;
    for (int k = 0; k < copies; ++k) {
        const float side = copies == 1 ? 0.0f : 2.0f * k / (copies - 1) - 1.0f;
        oscs.emplace_back(v.wave, v.pulseWidth, kPhaseSpread * k);
        ratio.push_back(std::pow(2.0, side * v.detuneCents / kCentsPerOctave));
        const SampleBuffer::Pan p(pan + side * v.spread);
        gainL.push_back(p.left / copies);
        gainR.push_back(p.right / copies);
    }
    const SampleBuffer::Pan subPan(pan);
    Oscillator sub(Oscillator::Wave::Sine);
    Biquad left(Biquad::Type::LowPass, v.cutoff, v.resonance);
    Biquad right(Biquad::Type::LowPass, v.cutoff, v.resonance);
    const double hz = midiToHz(midi);
    const long length = framesOf(v.amp.length(held));
    for (long i = 0; i < length; ++i) {
        const float t = secondsOf(i);
        if (i % kFilterUpdateFrames == 0) {
            const float rise = v.filterAttack > 0.0f ? std::min(1.0f, t / v.filterAttack) : 1.0f;
            const float fall = std::exp(-std::max(0.0f, t - v.filterAttack) / v.filterDecay);
            const float cutoff = v.cutoff + v.cutoffPeak * rise * fall;
            left.set(cutoff, v.resonance);
            right.set(cutoff, v.resonance);
        }
        float cents = 0.0f;
        if (v.vibratoHz > 0.0f && t > v.vibratoDelay)
            cents = v.vibratoCents * std::min(1.0f, (t - v.vibratoDelay) / kVibratoFadeIn) *
                    static_cast<float>(std::sin(kTwoPiOf<double> * v.vibratoHz * t));
        const float bend =
            v.bendSemitones != 0.0f ? v.bendSemitones * std::exp(-t / v.bendTime) : 0.0f;
        const double base =
            cents == 0.0f && bend == 0.0f
                ? hz
                : hz * std::pow(2.0, (cents / kCentsPerOctave) + bend / kSemitonesPerOctave);
        float l = 0.0f, r = 0.0f;
        for (int k = 0; k < copies; ++k) {
            const float s = oscs[k].next(base * ratio[k]);
            l += s * gainL[k];
            r += s * gainR[k];
        }
        const float s = v.subLevel > 0.0f ? v.subLevel * sub.next(base / 2.0) : 0.0f;
        const float env = v.amp.level(t, held) * gain;
        l = left.process(l + s * subPan.left) * env;
        r = right.process(r + s * subPan.right) * env;
        if (out.channels() == 2) {
            out.add(at + i, 0, l);
            out.add(at + i, 1, r);
        } else {
            out.add(at + i, 0, (l + r) * std::numbers::sqrt2_v<float> / 2.0f);
        }
    }
}

void sweep(SampleBuffer& out, long at, const Sweep& s, float gain, float pan) {
    const SampleBuffer::Pan place(pan);
    const Fall glide(s.glide), fade(s.decay);
    float glideLeft = 1.0f, level = 1.0f;
    double phase = 0.0;
    for (long i = 0; i < framesOf(s.length);
         ++i, glideLeft *= glide.perFrame, level *= fade.perFrame) {
        const float t = secondsOf(i);
        phase += (s.toHz + (s.fromHz - s.toHz) * glideLeft) / kRate;
        float v = static_cast<float>(std::sin(kTwoPiOf<double> * phase));
        if (s.drive > 0.0f) v = std::tanh(s.drive * v) / std::tanh(s.drive);
        out.addPanned(at + i, v * level * attackRamp(t, s.attack) * tailFade(t, s.length) * gain,
                      place);
    }
}

void burst(SampleBuffer& out, long at, const Burst& b, float gain, float pan, std::uint32_t salt) {
    const SampleBuffer::Pan place(pan);
    // The complemented salt gives the second source a seed that differs from the first at every
    // frame.
    Noise noise(seedFor(at, salt)), other(seedFor(at, ~salt));
    Biquad left(b.filter, b.fromHz, b.q), right(b.filter, b.fromHz, b.q);
    // On a mono buffer a wide burst falls back to one panned source; on stereo the wide path
    // ignores `pan`.
    const bool wide = b.wide && out.channels() == 2;
    const Fall glide(b.glide), fade(b.swell ? 1.0f : b.decay);
    float glideLeft = 1.0f, level = 1.0f;
    for (long i = 0; i < framesOf(b.length);
         ++i, glideLeft *= glide.perFrame, level *= fade.perFrame) {
        const float t = secondsOf(i);
        if (i % kFilterUpdateFrames == 0) {
            const float hz = b.toHz + (b.fromHz - b.toHz) * glideLeft;
            left.set(hz, b.q);
            right.set(hz, b.q);
        }
        // A swell follows sin squared: 0 at the start, 0.5 a quarter in, 1 halfway, and back to 0.
        // It uses neither `level` nor the attack.
        const float shape = b.swell
                                ? std::pow(std::sin(std::numbers::pi_v<float> * t / b.length), 2.0f)
                                : level * attackRamp(t, b.attack);
        const float env = shape * tailFade(t, b.length) * gain;
        if (wide) {
            out.add(at + i, 0, left.process(noise.next()) * env);
            out.add(at + i, 1, right.process(other.next()) * env);
        } else {
            out.addPanned(at + i, left.process(noise.next()) * env, place);
        }
    }
}

void kick(SampleBuffer& out, long at, float gain) {
    sweep(out, at, kKickBody, gain);
    burst(out, at, kKickClick, gain * kKickClickLevel);
}

void snare(SampleBuffer& out, long at, float gain, float pan) {
    sweep(out, at, kSnareBody, gain * kSnareBodyLevel, pan);
    burst(out, at, kSnareHiss, gain, pan);
}

void hat(SampleBuffer& out, long at, float gain, float decay, float pan) {
    const Burst b{Biquad::Type::BandPass,    kHatHz, kHatHz, 1.0f, kHatQ, decay,
                  decay * kHatLengthInDecays};
    burst(out, at, b, gain, pan);
}

void cymbal(SampleBuffer& out, long at, float gain, float length) {
    Burst b{Biquad::Type::BandPass,        kCymbalHz, kCymbalHz, 1.0f, kCymbalQ,
            length * kCymbalDecayFraction, length};
    b.wide = true;
    burst(out, at, b, gain);
}

void bell(SampleBuffer& out, long at, double midi, float length, float gain, float pan) {
    const SampleBuffer::Pan place(pan);
    const double hz = midiToHz(midi);
    const Fall brightness(Chime::kIndexDecay), ring(length * Chime::kDecayFraction),
        overtoneRing(length * Chime::kOvertoneDecayFraction);
    float index = Chime::kIndex, level = 1.0f, overtoneLevel = Chime::kOvertoneLevel;
    for (long i = 0; i < framesOf(length); ++i) {
        const float t = secondsOf(i);
        const double mod = index * std::sin(kTwoPiOf<double> * hz * Chime::kRatio * t);
        const float tone = static_cast<float>(std::sin(kTwoPiOf<double> * hz * t + mod)) * level;
        const float overtone =
            overtoneLevel * static_cast<float>(std::sin(kTwoPiOf<double> * 2.0 * hz * t));
        out.addPanned(
            at + i, (tone + overtone) * attackRamp(t, Chime::kAttack) * tailFade(t, length) * gain,
            place);
        index *= brightness.perFrame;
        level *= ring.perFrame;
        overtoneLevel *= overtoneRing.perFrame;
    }
}

}  // namespace content::synth
