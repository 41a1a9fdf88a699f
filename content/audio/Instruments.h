#pragma once
// The instruments the game's music and effects are played on. Each call renders one note or
// hit into a buffer, starting at a frame; times are in seconds, pitches in MIDI note numbers
// (60 is middle C), gains linear, pan -1 (left) .. 1 (right).
#include <cstdint>

#include "content/audio/Adsr.h"
#include "content/audio/Biquad.h"
#include "content/audio/Oscillator.h"
#include "content/audio/SampleBuffer.h"

namespace content::synth {

double midiToHz(double midi);

// Oscillators through a low-pass whose cutoff opens with the note and falls back; unison
// copies are spread in pitch and across the stereo field.
struct Voice {
    Oscillator::Wave wave = Oscillator::Wave::Saw;
    float pulseWidth = 0.5f;
    int unison = 1;
    float detuneCents = 0.0f;  // the outer copies' offset, either way
    float spread = 0.0f;       // the outer copies' pan offset
    float subLevel = 0.0f;     // a sine an octave down, for weight
    Adsr amp;
    float cutoff = 4000.0f;     // Hz at rest
    float cutoffPeak = 0.0f;    // Hz added at the filter envelope's top
    float filterAttack = 0.0f;  // seconds to the top (a brass swell)
    float filterDecay = 0.2f;   // seconds back down
    float resonance = Biquad::kButterworthQ;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float vibratoDelay = 0.0f;   // seconds before the vibrato fades in
    float bendSemitones = 0.0f;  // the note starts this far off and slides onto its pitch
    float bendTime = 0.05f;
};

void playNote(SampleBuffer& out, long at, const Voice& v, double midi, float held, float gain,
              float pan = 0.0f);
// A sine whose pitch glides from `fromHz` towards `toHz` (time constant `glide`) while it
// dies away: thumps, blips, bloops.
struct Sweep {
    float fromHz, toHz, glide;
    float decay;   // amplitude time constant, seconds
    float length;  // seconds
    float attack = 0.001f;
    float drive = 0.0f;  // > 0 rounds it towards a square: a fatter boom
};
void sweep(SampleBuffer& out, long at, const Sweep& s, float gain, float pan = 0.0f);

// Filtered noise whose cutoff glides like a Sweep's pitch: hiss, crunch, blast, whoosh.
struct Burst {
    Biquad::Type filter;
    float fromHz, toHz, glide;
    float q;
    float decay;   // amplitude time constant, seconds; ignored by a swell
    float length;  // seconds
    float attack = 0.001f;
    bool swell = false;  // rises and falls over its length instead of striking
    bool wide = false;   // different noise on each side
};
void burst(SampleBuffer& out, long at, const Burst& b, float gain, float pan = 0.0f,
           std::uint32_t salt = 0);

void kick(SampleBuffer& out, long at, float gain);
void snare(SampleBuffer& out, long at, float gain, float pan = 0.0f);
// Short high noise; `decay` seconds sets closed (short) or open (long).
void hat(SampleBuffer& out, long at, float gain, float decay, float pan = 0.0f);
// A wide, long wash of high noise.
void cymbal(SampleBuffer& out, long at, float gain, float length);
// A struck chime: frequency modulation that starts bright and rings pure.
void bell(SampleBuffer& out, long at, double midi, float length, float gain, float pan = 0.0f);

}  // namespace content::synth
