#include "content/audio/SoundEffects.h"

#include <cmath>

#include "content/audio/Echo.h"
#include "content/audio/Instruments.h"
#include "content/audio/Noise.h"
#include "content/audio/Reverb.h"
#include "engine/Math.h"

namespace content {

namespace {

using namespace synth;
using Type = Biquad::Type;
constexpr float kQ = Biquad::kButterworthQ;
constexpr int kMono = 1;
using engine::kTwoPiOf;

// Cuts down to a whole frame, so a sound may start up to one frame early, never late.
long frameAt(float seconds) {
    return static_cast<long>(seconds * SampleBuffer::kRate);
}

// The dry sound stays at full level and the reverb is added on top. The buffer does not grow, so a
// one-shot shape must leave enough silence after its last layer for the tail to fade. The makers
// pass one number as both size and send: a bigger room is also a louder one.
void addRoom(SampleBuffer& b, float size, float send) {
    constexpr float kDamping = 0.5f;
    const SampleBuffer dry = b;
    Reverb room(size, kDamping);
    b.addWet(dry, room, send);
}

// The delay is a whole number of frames: 0.15 s is 7200 at 48 kHz. Like the room, the repeats are
// added to the dry sound and stop where the buffer ends.
void addEcho(SampleBuffer& b, float seconds, float feedback, float send) {
    constexpr float kDamping = 0.35f;
    const SampleBuffer dry = b;
    Echo echo(static_cast<int>(frameAt(seconds)), feedback, kDamping);
    b.addWet(dry, echo, send);
}

// Breaks a sound into crackle: its level jumps to a new random value `hz` times a second.
void crackle(SampleBuffer& b, float hz, float floor, std::uint32_t seed) {
    // One generator serves the channels in turn, so in a stereo buffer each would get its own
    // levels.
    Noise noise(seed);
    // At 48 kHz, 900 Hz holds a level for 53 frames and 40 Hz for 1200. `hz` must not exceed the
    // sample rate, or the hold becomes 0 and the remainder below divides by zero.
    const long hold = frameAt(1.0f / hz);
    for (int c = 0; c < b.channels(); ++c) {
        long i = 0;
        float level = 1.0f;
        b.transform(c, [&](float s) {
            if (i++ % hold == 0) level = floor + (1.0f - floor) * noise.unit();
            return s * level;
        });
    }
}

// --- a car struck
constexpr float kHitLength = kHitShape.seconds;
constexpr Sweep kHitThump{200.0f, 65.0f, 0.025f, 0.07f, 0.3f};
constexpr Burst kHitCrunch{Type::BandPass, 2600.0f, 1300.0f, 0.06f, 0.9f, 0.05f, 0.3f};
constexpr float kHitCrunchLevel = 1.4f;
constexpr float kHitGritHz = 900.0f;
constexpr float kHitGritFloor = 0.2f;
constexpr Sweep kHitClank[] = {{620.0f, 600.0f, 0.1f, 0.09f, 0.35f},
                               {1470.0f, 1440.0f, 0.1f, 0.06f, 0.3f}};
constexpr float kHitClankLevel = 0.18f;
constexpr std::uint32_t kHitGritSeed = 0x417;

// --- the explosion
constexpr Sweep kCrashBoom{120.0f, 38.0f, 0.12f, 0.4f, 1.4f, 0.002f, 2.0f};
constexpr Burst kCrashBlast{Type::LowPass, 6000.0f, 250.0f, 0.25f, 0.9f,
                            0.5f,          1.8f,    0.002f, false, true};
constexpr float kCrashBlastLevel = 1.1f;
constexpr int kDebrisCount = 36;
constexpr float kDebrisStart = 0.04f;
// A piece falls at 0.04 + 1.2 * u * u seconds for a random u from 0 to 1. Half of them have u
// below 0.5 on average, so about half fall before 0.34 s and the rest thin out towards 1.24 s.
constexpr float kDebrisSpan = 1.2f;  // seconds; most pieces fall early
constexpr float kDebrisLevel = 0.5f;
constexpr float kDebrisLowHz = 2000.0f;
constexpr float kDebrisHzRange = 2000.0f;
constexpr float kDebrisDecay = 0.012f;
constexpr float kDebrisLength = 0.05f;
constexpr float kDebrisQ = 2.0f;
constexpr std::uint32_t kDebrisSeed = 0xc4a5;
constexpr Sweep kCrashMetal[] = {{340.0f, 300.0f, 0.3f, 0.3f, 1.0f},
                                 {905.0f, 860.0f, 0.3f, 0.2f, 0.8f},
                                 {1650.0f, 1600.0f, 0.3f, 0.15f, 0.6f}};
constexpr float kCrashMetalLevel = 0.12f;
// The gap between neighbouring sweeps, and also how far left the first one sits.
constexpr float kCrashMetalPan = 0.3f;
constexpr float kCrashRoom = 0.25f;

// --- a wreck landing
constexpr float kThudLength = kCrashThudShape.seconds;
constexpr Sweep kThudBody{110.0f, 45.0f, 0.04f, 0.12f, 0.5f, 0.001f, 1.5f};
constexpr Burst kThudDirt{Type::LowPass, 700.0f, 300.0f, 0.05f, kQ, 0.04f, 0.2f};
constexpr float kThudDirtLevel = 0.6f;
constexpr Burst kThudRattle{Type::BandPass, 900.0f, 800.0f, 0.2f, 3.0f, 0.12f, 0.5f};
constexpr float kThudRattleLevel = 0.35f;
constexpr float kThudRattleHz = 40.0f;
// With no floor a step can fall to near silence, so the rattle breaks into separate knocks; the
// hit's grit keeps at least a fifth of its level.
constexpr float kThudRattleFloor = 0.0f;
constexpr std::uint32_t kThudRattleSeed = 0x7d;

// --- praise, the best
struct Strike {
    float at;     // seconds
    double note;  // MIDI
    float pan;
};
// C6, E6, G6 and C7, a C major chord struck upwards 0.06 s apart while moving from left to right.
constexpr Strike kPraiseBells[] = {
    {0.0f, 84, -0.5f}, {0.06f, 88, -0.15f}, {0.12f, 91, 0.15f}, {0.18f, 96, 0.5f}};
constexpr float kPraiseBellLength = 1.2f;
constexpr float kPraiseEcho = 0.15f;
constexpr float kPraiseEchoFeedback = 0.3f;
constexpr float kPraiseEchoSend = 0.35f;
constexpr float kPraiseRoom = 0.5f;

// --- a large pop-up
constexpr Sweep kLargePopBloop{350.0f, 1050.0f, 0.03f, 0.08f, 0.3f, 0.003f};
// G5 and then D6, a fifth higher, on opposite sides.
constexpr Strike kLargePopBells[] = {{0.05f, 79, -0.3f}, {0.11f, 86, 0.3f}};
constexpr float kLargePopBellLength = 0.6f;
constexpr float kLargePopBellLevel = 0.7f;
constexpr float kLargePopRoom = 0.3f;

// --- a coin: a short note and a higher ringing one, the arcade way
constexpr double kCoinLow = 83;   // B5
constexpr double kCoinHigh = 88;  // E6
constexpr float kCoinStep = 0.065f;
constexpr float kCoinRing = 0.35f;

Voice coinVoice(float decay) {
    Voice v;
    v.wave = Oscillator::Wave::Square;
    // The switch at 0.1 s tells the coin's two notes apart: the low one passes 0.065 and gets 1,
    // the ringing one passes 0.35 and gets 0. A new length for either note should stay on its side
    // of that limit.
    v.amp = {0.002f, decay, decay > 0.1f ? 0.0f : 1.0f, 0.02f};
    v.cutoff = 3500.0f;
    return v;
}

// The high note starts just as the low one's held time ends, so kCoinStep sets both the length of
// the first and the start of the second. The purchase jingle opens with this same coin, and a
// change here is heard in both sounds.
void coin(SampleBuffer& b, float at, float gain) {
    playNote(b, frameAt(at), coinVoice(kCoinStep), kCoinLow, kCoinStep, gain);
    playNote(b, frameAt(at + kCoinStep), coinVoice(kCoinRing), kCoinHigh, kCoinRing, gain);
}

// --- a purchase: a coin, a run up the chord, a ring of bells
constexpr double kPurchaseRun[] = {79, 83, 86, 91};  // G major upwards
constexpr float kPurchaseRunStart = 0.13f;
// Notes start at 0.13, 0.205, 0.28 and 0.355 s. Each is held for 0.06 s, which leaves a short gap
// before the next, and the last is let go at 0.415 s, just before the bells at 0.45 s.
constexpr float kPurchaseRunStep = 0.075f;
constexpr float kPurchaseRunHeld = 0.06f;
constexpr float kPurchaseRunLevel = 0.6f;
constexpr float kPurchaseRunPan = 0.35f;  // alternating sides
// G6, B6 and D7 struck together, the run's chord again, starting on the note where the run ends.
constexpr Strike kPurchaseBells[] = {{0.45f, 91, -0.4f}, {0.45f, 95, 0.0f}, {0.45f, 98, 0.4f}};
constexpr float kPurchaseBellLength = 0.9f;
constexpr float kPurchaseBellLevel = 0.5f;
constexpr float kPurchaseEcho = 0.1f;
constexpr float kPurchaseEchoFeedback = 0.25f;
constexpr float kPurchaseEchoSend = 0.3f;
constexpr float kPurchaseRoom = 0.4f;

Voice runVoice() {
    Voice v;
    v.wave = Oscillator::Wave::Square;
    v.pulseWidth = 0.25f;
    v.amp = {0.002f, 0.15f, 0.3f, 0.05f};
    v.cutoff = 3000.0f;
    v.cutoffPeak = 3000.0f;
    v.filterDecay = 0.08f;
    return v;
}

// --- an interface button
constexpr Sweep kClickTick{1600.0f, 1300.0f, 0.01f, 0.01f, 0.08f, 0.0005f};
constexpr Sweep kClickBody{420.0f, 380.0f, 0.02f, 0.02f, 0.08f};
constexpr float kClickBodyLevel = 0.6f;
constexpr Burst kClickEdge{Type::HighPass, 3000.0f, 3000.0f, 1.0f, kQ, 0.0015f, 0.01f};
constexpr float kClickEdgeLevel = 0.4f;

// --- the hold hint: a soft press
// A round note that swells in as the finger goes down and sinks a little while it holds: no
// strike, so it never sounds like a hit or a button.
constexpr Sweep kTapBody{520.0f, 390.0f, 0.08f, 0.15f, 0.35f, 0.03f};
// The first two numbers are twice those of kTapBody, and should be changed together with them to
// keep that ratio.
constexpr Sweep kTapOvertone{1040.0f, 780.0f, 0.08f, 0.08f, 0.35f, 0.03f};
constexpr float kTapOvertoneLevel = 0.25f;

// --- the release hint: air rising past
constexpr Burst kWhooshAir{Type::BandPass, 400.0f, 3000.0f, 0.25f, 1.8f,
                           0.0f,           0.55f,  0.001f,  true,  true};

// --- the engine: a low, slowly wavering note beating at the firing rate, over rumble
constexpr float kHumLength = kEngineHumShape.seconds;  // whole cycles of every part below
// The loop joins only if every part completes whole cycles. The wobble is the slowest at one cycle
// in 2 s, in which the note makes 110 and the firing 55, so the length must be a multiple of 2 s.
constexpr double kHumHz = 55.0;
constexpr double kHumWobbleHz = 0.5;
// The note moves between 53.5 and 56.5 Hz.
constexpr double kHumWobbleDepthHz = 1.5;
constexpr int kHumHarmonics = 10;
constexpr float kHumOddBoost = 1.5f;  // odd harmonics up: a throatier note
// Half the note's pitch, so each beat spans two of its cycles and every other one comes out
// stronger.
constexpr double kHumFiringHz = 27.5;
constexpr float kHumFiringDepth = 0.35f;
constexpr float kHumToneCut = 900.0f;
constexpr float kHumRumbleCut = 250.0f;
constexpr float kHumRumbleLevel = 0.6f;
constexpr std::uint32_t kHumSeed = 0x3e1;

// --- level complete: a stamp and a brass fanfare
struct Blow {
    float at;     // seconds
    double note;  // MIDI
    float held;   // seconds
    float level;
};
// G4, C5 and E5 lead up to a G5 held over a quieter C major chord. The last four entries share the
// start 0.36 s, as does kFanfareCymbalAt, which must move with them.
constexpr Blow kFanfare[] = {{0.0f, 67, 0.11f, 0.8f},  {0.12f, 72, 0.11f, 0.8f},
                             {0.24f, 76, 0.11f, 0.8f}, {0.36f, 79, 0.9f, 1.0f},
                             {0.36f, 60, 0.9f, 0.4f},  {0.36f, 64, 0.9f, 0.4f},
                             {0.36f, 67, 0.9f, 0.4f}};
constexpr Burst kStampSlap{Type::LowPass, 1200.0f, 1200.0f, 1.0f, kQ, 0.03f, 0.15f};
constexpr float kStampSlapLevel = 0.5f;
constexpr float kStampLevel = 0.9f;
constexpr float kFanfareCymbalAt = 0.36f;
constexpr float kFanfareCymbalLevel = 0.1f;
constexpr float kFanfareCymbalLength = 1.6f;
constexpr float kFanfareBrassLevel = 0.5f;
constexpr float kFanfareRoom = 0.5f;

Voice brassVoice() {
    Voice v;
    v.wave = Oscillator::Wave::Saw;
    v.unison = 3;
    v.detuneCents = 10.0f;
    v.spread = 0.6f;
    v.amp = {0.02f, 0.3f, 0.8f, 0.25f};
    v.cutoff = 700.0f;
    v.cutoffPeak = 2500.0f;
    v.filterAttack = 0.06f;
    v.filterDecay = 0.5f;
    v.vibratoHz = 5.0f;
    v.vibratoCents = 15.0f;
    v.vibratoDelay = 0.3f;
    return v;
}

// --- the run is over: a trombone sighing down
constexpr Blow kFail[] = {{0.0f, 67, 0.26f, 1.0f},
                          {0.3f, 66, 0.26f, 1.0f},
                          {0.6f, 65, 0.26f, 1.0f},
                          {0.9f, 64, 0.75f, 1.0f}};
constexpr float kFailLastVibratoHz = 6.0f;
constexpr float kFailLastVibratoCents = 35.0f;
constexpr float kFailLastVibratoDelay = 0.15f;
constexpr float kFailRoom = 0.3f;

Voice tromboneVoice() {
    Voice v;
    v.wave = Oscillator::Wave::Saw;
    v.unison = 2;
    v.detuneCents = 5.0f;
    v.spread = 0.3f;
    v.amp = {0.03f, 0.2f, 0.85f, 0.12f};
    v.cutoff = 400.0f;
    v.cutoffPeak = 1100.0f;
    v.filterAttack = 0.08f;
    v.filterDecay = 0.15f;
    v.bendSemitones = -1.0f;  // slides up onto each note
    v.bendTime = 0.04f;
    return v;
}

// Takes a pointer and a count rather than a whole array, so that one tune can be split between two
// settings of a voice. Each note's level is multiplied by `gain`: a chord note of 0.4 in the
// fanfare plays at 0.2.
void blowAll(SampleBuffer& b, const Voice& v, const Blow* notes, std::size_t count, float gain) {
    for (std::size_t i = 0; i < count; ++i)
        playNote(b, frameAt(notes[i].at), v, notes[i].note, notes[i].held, notes[i].level * gain);
}

}  // namespace

SampleBuffer makeHit() {
    SampleBuffer b(kHitShape);
    sweep(b, 0, kHitThump, 1.0f);
    // The crunch gets its own buffer because crackle changes everything in the one it is given;
    // run on `b` it would chop up the thump as well.
    SampleBuffer crunch = SampleBuffer::seconds(kMono, kHitLength);
    burst(crunch, 0, kHitCrunch, kHitCrunchLevel);
    crackle(crunch, kHitGritHz, kHitGritFloor, kHitGritSeed);
    b.mixIn(crunch, 1.0f);
    for (const Sweep& s : kHitClank) sweep(b, 0, s, kHitClankLevel);
    return b;
}

SampleBuffer makeCrash() {
    SampleBuffer b(kCrashShape);
    sweep(b, 0, kCrashBoom, 1.0f);
    burst(b, 0, kCrashBlast, kCrashBlastLevel);
    Noise pick(kDebrisSeed);
    for (int i = 0; i < kDebrisCount; ++i) {
        // Each piece takes three draws in a fixed order: time, pitch, pan. One draw more or less
        // would change every piece after it, and so the whole explosion.
        const float u = pick.unit();
        const float at = kDebrisStart + kDebrisSpan * u * u;
        const float hz = kDebrisLowHz + kDebrisHzRange * pick.unit();
        const Burst piece{Type::BandPass, hz, hz, 1.0f, kDebrisQ, kDebrisDecay, kDebrisLength};
        // Later pieces are quieter: u = 0.5 gives a level of 0.5 * 0.75 = 0.375, and it nears zero
        // at the end of the span.
        burst(b, frameAt(at), piece, kDebrisLevel * (1.0f - u * u), pick.next(),
              static_cast<std::uint32_t>(i));
    }
    // The three sweeps land at -0.3, 0 and 0.3; a fourth would sit at 0.6 and pull the metal to
    // the right.
    float pan = -kCrashMetalPan;
    for (const Sweep& s : kCrashMetal) {
        sweep(b, 0, s, kCrashMetalLevel, pan);
        pan += kCrashMetalPan;
    }
    addRoom(b, kCrashRoom, kCrashRoom);
    return b;
}

SampleBuffer makeCrashThud() {
    SampleBuffer b(kCrashThudShape);
    sweep(b, 0, kThudBody, 1.0f);
    burst(b, 0, kThudDirt, kThudDirtLevel);
    SampleBuffer rattle = SampleBuffer::seconds(kMono, kThudLength);
    burst(rattle, 0, kThudRattle, kThudRattleLevel);
    crackle(rattle, kThudRattleHz, kThudRattleFloor, kThudRattleSeed);
    b.mixIn(rattle, 1.0f);
    return b;
}

SampleBuffer makePraiseChime() {
    SampleBuffer b(kPraiseChimeShape);
    for (const Strike& s : kPraiseBells)
        bell(b, frameAt(s.at), s.note, kPraiseBellLength, 1.0f, s.pan);
    // The echo runs before the room, so its repeats are reverberated along with the bells.
    addEcho(b, kPraiseEcho, kPraiseEchoFeedback, kPraiseEchoSend);
    addRoom(b, kPraiseRoom, kPraiseRoom);
    return b;
}

SampleBuffer makeLargePop() {
    SampleBuffer b(kLargePopShape);
    sweep(b, 0, kLargePopBloop, 1.0f);
    for (const Strike& s : kLargePopBells)
        bell(b, frameAt(s.at), s.note, kLargePopBellLength, kLargePopBellLevel, s.pan);
    addRoom(b, kLargePopRoom, kLargePopRoom);
    return b;
}

SampleBuffer makeCoinPop() {
    SampleBuffer b(kCoinPopShape);
    coin(b, 0.0f, 1.0f);
    return b;
}

SampleBuffer makePurchaseJingle() {
    SampleBuffer b(kPurchaseJingleShape);
    coin(b, 0.0f, 1.0f);
    const Voice run = runVoice();
    // The sign flips after each note, so the run starts on the left and ends on the right.
    float pan = -kPurchaseRunPan;
    for (std::size_t i = 0; i < std::size(kPurchaseRun); ++i, pan = -pan)
        playNote(b, frameAt(kPurchaseRunStart + i * kPurchaseRunStep), run, kPurchaseRun[i],
                 kPurchaseRunHeld, kPurchaseRunLevel, pan);
    for (const Strike& s : kPurchaseBells)
        bell(b, frameAt(s.at), s.note, kPurchaseBellLength, kPurchaseBellLevel, s.pan);
    addEcho(b, kPurchaseEcho, kPurchaseEchoFeedback, kPurchaseEchoSend);
    addRoom(b, kPurchaseRoom, kPurchaseRoom);
    return b;
}

SampleBuffer makeClick() {
    SampleBuffer b(kClickShape);
    sweep(b, 0, kClickTick, 1.0f);
    sweep(b, 0, kClickBody, kClickBodyLevel);
    burst(b, 0, kClickEdge, kClickEdgeLevel);
    return b;
}

SampleBuffer makeFingerTap() {
    SampleBuffer b(kFingerTapShape);
    sweep(b, 0, kTapBody, 1.0f);
    sweep(b, 0, kTapOvertone, kTapOvertoneLevel);
    return b;
}

SampleBuffer makeFingerWhoosh() {
    SampleBuffer b(kFingerWhooshShape);
    burst(b, 0, kWhooshAir, 1.0f);
    return b;
}

SampleBuffer makeEngineHum() {
    SampleBuffer b(kEngineHumShape);
    for (int i = 0; i < b.frames(); ++i) {
        const double t = static_cast<double>(i) / SampleBuffer::kRate;
        // The phase of a pitch wavering by a sine: its integral, whole cycles over the loop.
        const double cycles =
            kHumHz * t + kHumWobbleDepthHz / (kTwoPiOf<double> * kHumWobbleHz) *
                             (1.0 - std::cos(kTwoPiOf<double> * kHumWobbleHz * t));
        float v = 0.0f;
        for (int n = 1; n <= kHumHarmonics; ++n)
            v += static_cast<float>(std::sin(kTwoPiOf<double> * n * cycles)) / n *
                 (n % 2 ? kHumOddBoost : 1.0f);
        v *= 1.0f +
             kHumFiringDepth * static_cast<float>(std::sin(kTwoPiOf<double> * kHumFiringHz * t));
        b.add(i, 0, v);
    }
    Biquad tone(Type::LowPass, kHumToneCut);
    b.transform(0, [&](float s) { return tone.process(s); });
    SampleBuffer rumble = SampleBuffer::seconds(kMono, kHumLength, true);
    Noise noise(kHumSeed);
    for (int i = 0; i < rumble.frames(); ++i) rumble.add(i, 0, noise.next());
    Biquad low(Type::LowPass, kHumRumbleCut);
    rumble.transform(0, [&](float s) { return low.process(s); });
    b.mixIn(rumble, kHumRumbleLevel);
    return b;
}

SampleBuffer makeFinishFanfare() {
    SampleBuffer b(kFinishFanfareShape);
    kick(b, 0, kStampLevel);
    burst(b, 0, kStampSlap, kStampSlapLevel);
    blowAll(b, brassVoice(), kFanfare, std::size(kFanfare), kFanfareBrassLevel);
    cymbal(b, frameAt(kFanfareCymbalAt), kFanfareCymbalLevel, kFanfareCymbalLength);
    addRoom(b, kFanfareRoom, kFanfareRoom);
    return b;
}

SampleBuffer makeFailSting() {
    SampleBuffer b(kFailStingShape);
    Voice v = tromboneVoice();
    blowAll(b, v, kFail, std::size(kFail) - 1, 1.0f);
    // These changes must come after the first blowAll, which plays the three earlier notes with
    // the plain voice.
    v.vibratoHz = kFailLastVibratoHz;  // the last note wobbles: the sad bit
    v.vibratoCents = kFailLastVibratoCents;
    v.vibratoDelay = kFailLastVibratoDelay;
    blowAll(b, v, &kFail[std::size(kFail) - 1], 1, 1.0f);
    addRoom(b, kFailRoom, kFailRoom);
    return b;
}

}  // namespace content
