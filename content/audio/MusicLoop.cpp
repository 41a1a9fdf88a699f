#include "content/audio/MusicLoop.h"

#include <array>
#include <cctype>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/audio/Echo.h"
#include "content/audio/Instruments.h"
#include "content/audio/Reverb.h"
#include "content/audio/SampleBuffer.h"

namespace content {

namespace {

using namespace synth;

constexpr int kBeatsPerMinute = 128;
constexpr int kSectionBars = 8;   // a fill at the end of each, a cymbal at its start
constexpr int kStepsPerBar = 16;  // sixteenth notes
constexpr int kStepsPerBeat = 4;
constexpr int kOffbeatStep = 2;  // the "and" between beats
constexpr int kSecondsPerMinute = 60;
constexpr long kStep = SampleBuffer::kRate * kSecondsPerMinute / kBeatsPerMinute /
                       kStepsPerBeat;  // 5625 frames, exact
constexpr long kBar = kStep * kStepsPerBar;
constexpr float kStepSeconds = static_cast<float>(kStep) / SampleBuffer::kRate;

// One chord per bar: the root (for the bass) and three close-voiced tones round middle C.
struct Chord {
    int root;
    std::array<int, 3> tones;
};
// clang-format off
constexpr Chord kC{36, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}},
                kDm{38, {62, 65, 69}}, kEm{40, {59, 64, 67}};
// clang-format on

// Eight bars of the tune over their chords. The melody has eight eighth notes a bar: a note
// name, "-" holds the one before, "." rests. The arrangement thickens as the loop goes on.
struct Section {
    std::array<Chord, kSectionBars> chords;
    std::array<std::string_view, kSectionBars> melody;
    bool busyHats;
    bool bells;  // the counter-line high above the tune
};

// clang-format off
// A: the tune on the four chords every ear knows, answered in its second half.
constexpr Section kVerse{
    {kC, kG, kAm, kF, kC, kG, kF, kG},
    {"C5 E5 G5 - E5 G5 C6 -", "B5 - A5 G5 - D5 G5 -", "A5 - G5 E5 - C5 E5 -", "F5 E5 F5 A5 - G5 - .",
     "C5 E5 G5 - E5 G5 C6 -", "D6 - C6 B5 - G5 B5 -", "A5 - C6 A5 - F5 A5 -", "G5 - - . D5 E5 F5 G5"},
    false, false};
// B: from the minor chord, higher, busier, landing on the dominant.
constexpr Section kChorus{
    {kAm, kF, kC, kG, kAm, kF, kG, kG},
    {"A5 - - C6 B5 A5 E5 -", "F5 - - A5 G5 F5 C5 -", "E5 G5 C6 - D6 C6 G5 -", "B5 - D6 - G5 - . .",
     "C6 - B5 A5 - E5 A5 -", "A5 - G5 F5 - C5 F5 -", "G5 A5 B5 D6 - B5 G5 -", "D6 - - - B5 - G5 ."},
    true, true};
// B', the second time round: the same opening, then a climb through D minor and E minor that
// hands back to A's first chord.
constexpr Section kChorusLift{
    {kAm, kF, kC, kG, kDm, kEm, kF, kG},
    {"A5 C6 E6 - D6 C6 A5 -", "F5 A5 C6 - A5 - F5 -", "G5 C6 E6 - D6 C6 G5 -", "B5 - D6 - B5 G5 - .",
     "A5 - F5 A5 D6 - C6 A5", "B5 - G5 B5 E6 - D6 B5", "C6 - A5 C6 F6 - E6 C6", "D6 - B5 - G5 - D5 ."},
    true, true};
// A', the verse again with the bells over it.
constexpr Section kVerseBells{kVerse.chords, kVerse.melody, false, true};

// The form, A B A' B', 32 bars: 60 s at the tempo.
constexpr std::array kForm{&kVerse, &kChorus, &kVerseBells, &kChorusLift};
// clang-format on
constexpr int kBars = static_cast<int>(kForm.size()) * kSectionBars;
static_assert(kBars * kBar == kMusicLoopShape.frames());
constexpr int kEighth = 2;  // steps

const Section& sectionOf(int bar) {
    return *kForm[bar / kSectionBars];
}
const Chord& chordOf(int bar) {
    return sectionOf(bar).chords[bar % kSectionBars];
}

// Drums, one character a sixteenth: x a hit, o a soft one.
constexpr std::string_view kKick = "x...x...x...x...";
constexpr std::string_view kSnare = "....x.......x...";
constexpr std::string_view kSnareFill = "....x.......xoxx";
constexpr std::string_view kHats = "o.x.o.x.o.x.o.x.";
constexpr std::string_view kHatsBusy = "oox.oox.oox.ooxo";
constexpr std::string_view kStabs = "..x...x...x...x.";
constexpr std::string_view kBass = "x.o.x.o.x.o.x.ox";  // x the root, o an octave up

struct Mix {
    static constexpr float kKick = 0.9f;
    static constexpr float kSnare = 0.45f;
    static constexpr float kHat = 0.12f;
    static constexpr float kSoft = 0.55f;  // what an o is of an x
    static constexpr float kHatDecay = 0.035f;
    static constexpr float kOpenHatDecay = 0.09f;
    static constexpr float kCymbal = 0.18f;
    static constexpr float kCymbalLength = 2.0f;
    static constexpr float kBass = 0.38f;
    static constexpr float kStab = 0.16f;
    static constexpr float kPad = 0.07f;
    static constexpr float kLead = 0.2f;
    static constexpr float kBell = 0.06f;
    static constexpr float kBellLength = 0.5f;  // seconds
    static constexpr int kBellOctaves = 2;      // above the chord's voicing
    static constexpr int kBellClimbAt = 6;      // the eighth from which it climbs an octave more
    static constexpr float kHatPan = 0.3f;
    static constexpr float kLeadPan = 0.0f;
    static constexpr float kBellPan = -0.4f;
    static constexpr float kLeadGate = 0.8f;  // of a note's written length
    static constexpr float kBassGate = 0.6f;
    static constexpr float kStabLength = 0.09f;  // seconds held
    static constexpr float kReverbSend = 0.35f;
    static constexpr float kReverbSize = 0.55f;
    static constexpr float kReverbDamping = 0.45f;
    static constexpr float kEchoFeedback = 0.3f;
    static constexpr float kEchoDamping = 0.4f;
    static constexpr float kEchoReturn = 0.25f;
    static constexpr int kEchoSteps = 3;  // a dotted eighth
    static constexpr float kDrive = 1.2f;
    static constexpr float kTopCut = 13000.0f;  // a soft top: bright, never fizzy
    static constexpr int kOctave = 12;
};

Voice leadVoice() {
    Voice v;
    v.wave = Oscillator::Wave::Square;
    v.pulseWidth = 0.35f;
    v.unison = 2;
    v.detuneCents = 6.0f;
    v.spread = 0.25f;
    v.amp = {0.008f, 0.25f, 0.6f, 0.08f};
    v.cutoff = 1800.0f;
    v.cutoffPeak = 2500.0f;
    v.filterDecay = 0.15f;
    v.vibratoHz = 5.5f;
    v.vibratoCents = 12.0f;
    v.vibratoDelay = 0.2f;
    return v;
}

Voice bassVoice() {
    Voice v;
    v.wave = Oscillator::Wave::Saw;
    v.subLevel = 0.8f;
    v.amp = {0.004f, 0.2f, 0.5f, 0.04f};
    v.cutoff = 350.0f;
    v.cutoffPeak = 900.0f;
    v.filterDecay = 0.08f;
    v.resonance = 1.2f;
    return v;
}

Voice stabVoice() {
    Voice v;
    v.wave = Oscillator::Wave::Saw;
    v.unison = 2;
    v.detuneCents = 9.0f;
    v.spread = 0.7f;
    v.amp = {0.003f, 0.1f, 0.3f, 0.08f};
    v.cutoff = 1200.0f;
    v.cutoffPeak = 1800.0f;
    v.filterDecay = 0.1f;
    return v;
}

Voice padVoice() {
    Voice v;
    v.wave = Oscillator::Wave::Triangle;
    v.unison = 3;
    v.detuneCents = 8.0f;
    v.spread = 0.8f;
    v.amp = {0.3f, 1.0f, 0.8f, 0.4f};
    v.cutoff = 1500.0f;
    return v;
}

// "C5" -> 72, "F#4" -> 66.
int noteNumber(std::string_view name) {
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int n = kPitchClass[std::toupper(name[0]) - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++n, ++i;
    if (name[i] == 'b') --n, ++i;
    return n + Mix::kOctave * (name[i] - '0' + 1);
}

void playMelody(int bar, SampleBuffer& lead) {
    const Voice voice = leadVoice();
    std::istringstream words{std::string(sectionOf(bar).melody[bar % kSectionBars])};
    std::vector<std::string> slots{std::istream_iterator<std::string>(words), {}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == "-" || slots[i] == ".") continue;
        std::size_t len = 1;
        while (i + len < slots.size() && slots[i + len] == "-") ++len;
        const long at = bar * kBar + static_cast<long>(i) * kEighth * kStep;
        const float held = len * kEighth * kStepSeconds * Mix::kLeadGate;
        playNote(lead, at, voice, noteNumber(slots[i]), held, Mix::kLead, Mix::kLeadPan);
    }
}

// For every step marked in a sixteenth pattern: x at full gain, o soft.
template <class Hit>
void onSteps(std::string_view pattern, int bar, Hit hit) {
    for (int s = 0; s < kStepsPerBar; ++s)
        if (pattern[s] != '.')
            hit(bar * kBar + s * kStep, pattern[s] == 'x' ? 1.0f : Mix::kSoft, s);
}

// `dry` stays out of the room; `roomy` goes to the reverb too.
void playDrums(int bar, SampleBuffer& dry, SampleBuffer& roomy) {
    const bool fill = bar % kSectionBars == kSectionBars - 1;
    onSteps(kKick, bar, [&](long at, float g, int) { kick(dry, at, Mix::kKick * g); });
    onSteps(fill ? kSnareFill : kSnare, bar,
            [&](long at, float g, int) { snare(roomy, at, Mix::kSnare * g); });
    onSteps(sectionOf(bar).busyHats ? kHatsBusy : kHats, bar, [&](long at, float g, int step) {
        const bool open = step % kStepsPerBeat == kOffbeatStep;
        hat(dry, at, Mix::kHat * g, open ? Mix::kOpenHatDecay : Mix::kHatDecay, Mix::kHatPan);
    });
    if (bar % kSectionBars == 0) cymbal(dry, bar * kBar, Mix::kCymbal, Mix::kCymbalLength);
}

void playHarmony(int bar, SampleBuffer& dry, SampleBuffer& roomy) {
    const Voice bass = bassVoice(), stab = stabVoice(), pad = padVoice();
    const float barSeconds = kStepsPerBar * kStepSeconds;
    const Chord& c = chordOf(bar);
    onSteps(kBass, bar, [&](long at, float g, int) {
        const int note = g < 1.0f ? c.root + Mix::kOctave : c.root;
        playNote(dry, at, bass, note, kEighth * kStepSeconds * Mix::kBassGate, Mix::kBass);
    });
    onSteps(kStabs, bar, [&](long at, float, int) {
        for (int tone : c.tones) playNote(roomy, at, stab, tone, Mix::kStabLength, Mix::kStab);
    });
    for (int tone : c.tones)
        playNote(roomy, bar * kBar, pad, tone - Mix::kOctave, barSeconds, Mix::kPad);
    // The bell line: the chord broken upwards in eighths, high above the tune, climbing one
    // octave more for the bar's last two.
    if (!sectionOf(bar).bells) return;
    for (int i = 0; i < kStepsPerBar / kEighth; ++i) {
        const int climb = i >= Mix::kBellClimbAt ? 1 : 0;
        const int tone = c.tones[i % c.tones.size()] + Mix::kOctave * (Mix::kBellOctaves + climb);
        const long at = bar * kBar + i * kEighth * kStep;
        bell(roomy, at, tone, Mix::kBellLength, Mix::kBell, Mix::kBellPan);
    }
}

// The loop is made a few bars at a time; every note that sounds in a piece is played into it
// again, so no layer needs the whole loop at once.
constexpr int kPieceBars = 2;
static_assert(kBars % kPieceBars == 0);
// The longest note (the pad's bar and its release, the cymbal) rings on into the next bar,
// never past it.
constexpr int kRingBars = 1;
// The mix's loudest sample after the soft top and the DC blocker, measured on the whole loop:
// what brings it to full scale on its way into the drive.
constexpr float kFilteredPeak = 1.26234746f;

// The three layers over one window of the loop: `dry` stays out of the room, `roomy` goes to
// the reverb too, `lead` to the reverb and the echo.
struct Layers {
    SampleBuffer dry, roomy, lead;
};

// Every note that sounds in frames [from, from + frames), played in the order the whole loop
// is, so each frame's sums come out as they would in full-length layers.
Layers play(int from, int frames) {
    Layers w{SampleBuffer::window(kMusicLoopShape, from, frames),
             SampleBuffer::window(kMusicLoopShape, from, frames),
             SampleBuffer::window(kMusicLoopShape, from, frames)};
    const int firstBar = static_cast<int>(from / kBar);
    const int lastBar = static_cast<int>((from + frames - 1) / kBar);
    for (int bar = 0; bar < kBars; ++bar) {
        const int before = (firstBar - bar + kBars) % kBars;  // bars it starts before the window
        if ((bar < firstBar || bar > lastBar) && (before < 1 || before > kRingBars)) continue;
        playDrums(bar, w.dry, w.roomy);
        playHarmony(bar, w.dry, w.roomy);
        playMelody(bar, w.lead);
    }
    return w;
}

// The layers summed, with the echo's and the room's returns.
SampleBuffer mixDown(Layers w, Echo& echo, Reverb& room) {
    w.dry.mixIn(w.roomy, 1.0f);
    w.dry.mixIn(w.lead, 1.0f);
    w.dry.addWet(w.lead, echo, Mix::kEchoReturn);
    w.roomy.mixIn(w.lead, 1.0f);  // from here on the reverb's send
    w.dry.addWet(w.roomy, room, Mix::kReverbSend);
    return std::move(w.dry);
}

// What every sample of one channel of the mix goes through, in order, on its way out: a soft
// top (bright, never fizzy), the DC blocker, the drive into a soft clip, the DC blocker again
// and the level.
class Finish {
public:
    explicit Finish(float level) : level_(level) {}
    float process(float v) {
        v = beforeDrive_.process(top_.process(v)) * (1.0f / kFilteredPeak);
        v = std::tanh(Mix::kDrive * v) / Mix::kDrive;
        return afterDrive_.process(v) * level_;
    }

private:
    Biquad top_{Biquad::Type::LowPass, Mix::kTopCut};
    DcBlocker beforeDrive_, afterDrive_;
    float level_;
};

}  // namespace

bool makeMusicLoop(float level, const MusicPieces& take) {
    constexpr int kStereo = kMusicLoopShape.channels;
    constexpr int kLoopFrames = kMusicLoopShape.frames();
    constexpr int kPiece = kPieceBars * kBar;
    constexpr int kSettle = SampleBuffer::kSettleSeconds * SampleBuffer::kRate;
    Echo echo(static_cast<int>(Mix::kEchoSteps * kStep), Mix::kEchoFeedback, Mix::kEchoDamping);
    Reverb room(Mix::kReverbSize, Mix::kReverbDamping);
    std::array<Finish, kStereo> finish{Finish(level), Finish(level)};
    {
        // The echo, the room and the finishing filters first hear the loop's end: their tails
        // cross the seam. Whatever rang before that end has died away by the time it is over.
        const SampleBuffer end = mixDown(play(kLoopFrames - kSettle, kSettle), echo, room);
        for (int i = 0; i < end.frames(); ++i)
            for (int c = 0; c < kStereo; ++c) finish[c].process(end.get(i, c));
    }
    for (int from = 0; from < kLoopFrames; from += kPiece) {
        SampleBuffer piece = mixDown(play(from, kPiece), echo, room);
        for (int i = 0; i < piece.frames(); ++i)
            for (int c = 0; c < kStereo; ++c) piece.at(i, c) = finish[c].process(piece.get(i, c));
        if (!take(piece.toClip({}).samples())) return false;
    }
    return true;
}

}  // namespace content
