// The game's made sounds: clean, at a sensible loudness, loops without a click at the seam.
// Set SKIDRA_SOUND_DIR to a folder to get every sound there as a WAV file to listen to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "SameSamples.h"
#include "content/SceneList.h"
#include "content/audio/Biquad.h"
#include "content/audio/Echo.h"
#include "content/audio/GameSounds.h"
#include "content/audio/Instruments.h"
#include "content/audio/MusicLoop.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Limiter.h"
#include "flow/SoundManager.h"
#include "race/LoadFirst.h"
#include "race/PhysicsStep.h"

namespace {

using engine::AudioClip;

// What a clip is for sets how loud it may be.
// Gentle: heard at every touch; ambience: a loop under the music.
enum class Kind { Music, Ambience, Effect, Gentle };
struct Loudness {
    double quietestDb, loudestDb;  // RMS, dB below full scale
};
constexpr Loudness loudnessOf(Kind k) {
    switch (k) {
        case Kind::Music:
            return {-18.0, -14.0};
        case Kind::Ambience:
            return {-24.0, -18.0};
        case Kind::Effect:
            return {-21.0, -14.0};
        case Kind::Gentle:
            return {-23.0, -17.0};
    }
    return {};
}
struct ClipCase {
    const char* name;
    Kind kind;
    bool played = true;  // by an operation of the sound manager
};
// Every sound the game makes: the sound manager's slots that something plays, and the rest.
constexpr ClipCase kClips[] = {
    {"Bg1", Kind::Music},
    {"Fx_Hit", Kind::Effect},
    {"Fx_CrashThud", Kind::Effect},
    {"Fx_Stamp", Kind::Effect},
    {"Fx_Perfect", Kind::Effect},
    {"Fx_Crash", Kind::Effect},
    {"Fx_SmallPop", Kind::Effect},
    {"Fx_LargePop", Kind::Effect},
    {"commonButtonSound", Kind::Gentle},
    {"press", Kind::Gentle},
    {"release", Kind::Gentle},
    {"BgDriveSound", Kind::Ambience, false},
    {"Fx_Fail", Kind::Effect},
    {"Fx_Purchase", Kind::Effect},
};
bool loops(Kind k) {
    return k == Kind::Music || k == Kind::Ambience;
}

const float kPeakCeiling = static_cast<float>(std::pow(10.0, -1.0 / 20.0));  // -1 dBFS
constexpr double kMaxOffset = 1e-3;
constexpr float kEdgeLevel = 0.01f;  // a one-shot starts and ends here or below
// A click is a step between two samples far above the steps around it.
constexpr int kClickWindow = 240;      // frames each side: 5 ms
constexpr float kClickRatio = 8.0f;    // times the steps' RMS around it
constexpr float kClickFloor = 0.004f;  // steps this small are inaudible anywhere

double rmsDb(const AudioClip& c) {
    double sum = 0.0;
    for (std::int16_t s : c.samples()) sum += (s * AudioClip::kToFloat) * (s * AudioClip::kToFloat);
    return 10.0 * std::log10(sum / c.samples().size());
}

// The frame of the worst click in one channel, by how far its step stands out, or -1 for
// none. A looping clip's steps run round its seam.
struct Click {
    int frame = -1;
    float step = 0.0f;
    float timesAround = 0.0f;  // the step over the RMS of the steps around it
};
Click worstClick(const std::vector<float>& x, bool loops) {
    const int n = static_cast<int>(x.size());
    std::vector<double> squares(n + 1, 0.0);  // running sums of the squared steps
    const auto step = [&](int i) {
        return i == 0 ? (loops ? x[0] - x[n - 1] : x[0]) : x[i] - x[i - 1];
    };
    for (int i = 0; i < n; ++i) squares[i + 1] = squares[i] + double(step(i)) * step(i);
    Click worst;
    float most = 1.0f;
    for (int i = 0; i < n; ++i) {
        const int from = std::max(0, i - kClickWindow), to = std::min(n, i + kClickWindow + 1);
        const double around = squares[to] - squares[from] - double(step(i)) * step(i);
        const float rms = static_cast<float>(std::sqrt(around / (to - from - 1)));
        const float s = std::abs(step(i));
        if (s < kClickFloor) continue;
        if (const float ratio = s / (kClickRatio * rms); ratio > most)
            most = ratio, worst = {i, s, s / rms};
    }
    return worst;
}

std::vector<float> channel(const AudioClip& c, int ch) {
    std::vector<float> x(c.frames());
    for (int i = 0; i < c.frames(); ++i) x[i] = c.sample(i, ch);
    return x;
}

TEST(GameSounds, EverySoundIsCleanAndSitsAtTheLoudnessOfItsKind) {
    for (const content::SoundInfo& info : content::soundTable())
        EXPECT_TRUE(std::any_of(std::begin(kClips), std::end(kClips),
                                [&](const ClipCase& c) { return c.name == info.name; }))
            << info.name << " has no kind here";
    const char* dir = std::getenv("SKIDRA_SOUND_DIR");
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        const auto clip = content::sound(c.name);
        ASSERT_TRUE(clip && !clip->empty());
        EXPECT_EQ(clip->name(), c.name);
        std::string error;
        if (dir) {
            EXPECT_TRUE(clip->saveWav(std::string(dir) + "/" + c.name + ".wav", error)) << error;
        }
        const bool loops = ::loops(c.kind);
        for (int ch = 0; ch < clip->channels(); ++ch) {
            SCOPED_TRACE("channel " + std::to_string(ch));
            const std::vector<float> x = channel(*clip, ch);
            float peak = 0.0f;
            double sum = 0.0;
            for (float v : x) peak = std::max(peak, std::abs(v)), sum += v;
            EXPECT_LE(peak, kPeakCeiling);
            EXPECT_LT(std::abs(sum / x.size()), kMaxOffset) << "offset";
            const Click click = worstClick(x, loops);
            EXPECT_EQ(click.frame, -1) << "a step of " << click.step << ", " << click.timesAround
                                       << " times those around it";
            if (!loops) {
                EXPECT_LT(std::abs(x.front()), kEdgeLevel) << "starts with a click";
                EXPECT_LT(std::abs(x.back()), kEdgeLevel) << "ends with a click";
            }
        }
        const double db = rmsDb(*clip);
        EXPECT_GE(db, loudnessOf(c.kind).quietestDb);
        EXPECT_LE(db, loudnessOf(c.kind).loudestDb);
    }
}

// Across a loop's seam the wave bends no more sharply than it does just before and after it:
// a second difference far above its neighbours' is a click.
TEST(GameSounds, LoopsJoinTheirStartWithoutAClick) {
    constexpr int kWindow = 256;  // frames each side of the seam
    constexpr float kLeeway = 2.0f;
    for (const content::SoundInfo& info : content::soundTable()) {
        if (!info.shape.loop) continue;
        SCOPED_TRACE(std::string(info.name));
        const auto clip = content::sound(info.name);
        const int n = clip->frames();
        for (int ch = 0; ch < clip->channels(); ++ch) {
            const auto x = [&](int i) { return clip->sample(((i % n) + n) % n, ch); };
            const auto bend = [&](int i) { return std::abs(x(i) - 2.0f * x(i - 1) + x(i - 2)); };
            float around = 0.0f;
            for (int i = 2; i < kWindow; ++i) around = std::max({around, bend(i), bend(n - i + 1)});
            EXPECT_LE(std::max(bend(0), bend(1)), kLeeway * around) << "channel " << ch;
        }
    }
}

// The click finder itself: a tone cut off mid-swing, and a loop whose end misses its start.
TEST(GameSounds, AToneCutOffOrALoopThatMissesItsStartIsAClick) {
    constexpr int kFrames = 4810;  // 44.1 cycles of the tone: its end misses its start
    constexpr int kCutAt = 3010;
    std::vector<float> tone(kFrames);
    for (int i = 0; i < kFrames; ++i)
        tone[i] = 0.4f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / 48000));
    EXPECT_EQ(worstClick(tone, false).frame, -1);
    std::vector<float> cut = tone;
    std::fill(cut.begin() + kCutAt, cut.end(), 0.0f);
    EXPECT_EQ(worstClick(cut, false).frame, kCutAt);
    EXPECT_EQ(worstClick(tone, true).frame, 0);
}

// Each effect is its own sound, not another one at a different pitch or pace: every two differ
// both in how their loudness moves (the envelope) and in where their energy lies (the
// spectrum).
struct Character {
    std::vector<float> envelope;  // RMS per block, the loudest block 1
    std::vector<float> spectrum;  // share of the energy per octave band, summing to 1
};
constexpr int kEnvelopeBlock = 480;   // 10 ms
constexpr int kEnvelopeBlocks = 100;  // the first second: where effects differ
constexpr float kLowestBandHz = 62.5f;
constexpr int kBands = 9;        // octaves up to 16 kHz
constexpr float kBandQ = 1.41f;  // about an octave wide

Character characterOf(const AudioClip& clip) {
    std::vector<float> mono(clip.frames());
    for (int i = 0; i < clip.frames(); ++i)
        for (int ch = 0; ch < clip.channels(); ++ch) mono[i] += clip.sample(i, ch);
    Character c{std::vector<float>(kEnvelopeBlocks), {}};
    for (int i = 0; i < std::min<int>(mono.size(), kEnvelopeBlock * kEnvelopeBlocks); ++i)
        c.envelope[i / kEnvelopeBlock] += mono[i] * mono[i];
    const float loudest = std::sqrt(*std::max_element(c.envelope.begin(), c.envelope.end()));
    for (float& e : c.envelope) e = std::sqrt(e) / loudest;
    float total = 0.0f;
    for (int b = 0; b < kBands; ++b) {
        content::synth::Biquad band(content::synth::Biquad::Type::BandPass,
                                    kLowestBandHz * static_cast<float>(1 << b), kBandQ);
        float energy = 0.0f;
        for (float v : mono) energy += std::pow(band.process(v), 2.0f);
        c.spectrum.push_back(energy);
        total += energy;
    }
    for (float& e : c.spectrum) e /= total;
    return c;
}

float distance(const std::vector<float>& a, const std::vector<float>& b) {
    float d = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d;
}

TEST(GameSounds, EveryEffectHasItsOwnEnvelopeAndSpectrum) {
    constexpr float kOtherEnvelope = 3.0f;  // summed over the blocks, each 0..1
    constexpr float kOtherSpectrum = 0.3f;  // of 2, where nothing is shared
    std::vector<std::pair<std::string, Character>> effects;
    for (const ClipCase& c : kClips)
        if (c.played && !loops(c.kind))
            effects.emplace_back(c.name, characterOf(*content::sound(c.name)));
    for (std::size_t i = 0; i < effects.size(); ++i)
        for (std::size_t j = i + 1; j < effects.size(); ++j) {
            SCOPED_TRACE(effects[i].first + " and " + effects[j].first);
            const Character &a = effects[i].second, &b = effects[j].second;
            EXPECT_GE(distance(a.envelope, b.envelope), kOtherEnvelope);
            EXPECT_GE(distance(a.spectrum, b.spectrum), kOtherSpectrum);
        }
}

// A loop is what the same notes and effects give played on and on: its one period equals
// the last of three periods rendered straight through, notes ringing over the end and echoes
// included.
TEST(SynthLoop, NotesAndEffectsRingOnAcrossTheSeam) {
    using content::synth::SampleBuffer;
    constexpr int kPeriod = 4800;
    constexpr int kRepeats = 3;
    constexpr long kNoteAt = 4000;  // rings 0.09 s: well past the end
    constexpr content::synth::Sweep kNote{900.0f, 300.0f, 0.02f, 0.03f, 0.09f};
    constexpr int kEchoFrames = 1000;
    constexpr float kFeedback = 0.1f;  // what is two periods old has died away
    const auto render = [&](SampleBuffer& b, int periods) {
        for (int p = 0; p < periods; ++p)
            content::synth::sweep(b, kNoteAt + p * kPeriod, kNote, 1.0f, 0.5f);
        const SampleBuffer dry = b;
        content::synth::Echo echo(kEchoFrames, kFeedback, 0.0f);
        b.addWet(dry, echo, 1.0f);
    };
    SampleBuffer loop(2, kPeriod, true);
    render(loop, 1);
    SampleBuffer straight(2, kRepeats * kPeriod);
    render(straight, kRepeats);
    for (int i = 0; i < kPeriod; ++i)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_NEAR(loop.get(i, ch), straight.get((kRepeats - 1) * kPeriod + i, ch), 1e-4f)
                << "frame " << i << " channel " << ch;
}

// A loop made a piece at a time into windows, its echo's state carried from piece to piece,
// is the very loop made whole: the same bits, a note that wraps round the end included.
TEST(SynthLoop, PiecesMadeInWindowsAreTheWholeLoopBitForBit) {
    using content::synth::SampleBuffer;
    constexpr content::synth::SoundShape kLoop{2, 0.1, true};
    constexpr int kPiece = 1600;
    static_assert(kLoop.frames() % kPiece == 0);
    constexpr long kNotes[] = {300, 1500, 3100, 4500};  // the last rings round to the start
    constexpr content::synth::Sweep kNote{900.0f, 300.0f, 0.02f, 0.03f, 0.04f};
    constexpr int kEchoFrames = 700;
    const auto play = [&](SampleBuffer& b) {
        for (long at : kNotes) content::synth::sweep(b, at, kNote, 1.0f, 0.3f);
    };
    const auto echo = [] { return content::synth::Echo(kEchoFrames, 0.4f, 0.2f); };
    SampleBuffer whole(kLoop);
    play(whole);
    // The loop is shorter than the settling time: the whole of it primes the echo.
    content::synth::Echo carried = echo();
    SampleBuffer::runThrough(whole, 0, carried);
    std::vector<SampleBuffer> pieced;
    for (int from = 0; from < kLoop.frames(); from += kPiece) {
        SampleBuffer w = SampleBuffer::window(kLoop, from, kPiece);
        play(w);
        SampleBuffer send = w;
        w.addWet(send, carried, 0.5f);
        pieced.push_back(std::move(w));
    }
    content::synth::Echo own = echo();
    const SampleBuffer send = whole;
    whole.addWet(send, own, 0.5f);  // primes its echo itself
    for (int i = 0; i < kLoop.frames(); ++i)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ(pieced[i / kPiece].get(i % kPiece, ch), whole.get(i, ch))
                << "frame " << i << " channel " << ch;
}

// The music is made a few bars at a time and each piece is final as it comes, so the loop is
// heard from its first bars on: it is handed over to play before it is whole, as a clip whose
// voices play what is made, and it grows into the very loop made in one go. Its level, set
// before its end exists from the loop's measured loudness, brings it to the loudness asked.
TEST(GameSounds, TheMusicPlaysFromItsFirstBarsAndGrowsIntoTheWholeLoopAtItsLoudness) {
    const AudioClip& whole = *content::sound("Bg1");
    const content::SoundInfo& info = content::soundTable()[0];
    ASSERT_EQ(info.name, "Bg1");
    EXPECT_NEAR(rmsDb(whole), info.loudnessDb, 0.02) << "kMusicLoopRms is out of date";
    int loudest = 0;
    for (std::int16_t v : whole.samples()) loudest = std::max(loudest, std::abs(int{v}));
    const float peak = loudest * AudioClip::kToFloat;
    EXPECT_NEAR(peak / std::pow(10.0f, info.loudnessDb / 20.0f),
                content::kMusicLoopPeak / content::kMusicLoopRms, 1e-3f)
        << "kMusicLoopPeak is out of date";
    int handedOverAt = -1;
    const content::SoundClip loop =
        content::musicLoopFrom({}, [&](const content::SoundClip& playable) {
            handedOverAt = playable->framesMade();
            EXPECT_TRUE(sameSamples(playable->samples().first(handedOverAt * 2),
                                    whole.samples().first(handedOverAt * 2)));
        });
    EXPECT_GT(handedOverAt, 0);
    EXPECT_LT(handedOverAt, whole.frames() / 8) << "a few bars, not the loop";
    EXPECT_EQ(loop->framesMade(), whole.frames());
    EXPECT_TRUE(sameSamples(loop->samples(), whole.samples()));
}

TEST(GameSounds, AreMadeOnceAndSharedAndAnUnknownNameIsNone) {
    EXPECT_EQ(content::sound("Fx_Hit"), content::sound("Fx_Hit"));
    engine::LogCapture log;
    EXPECT_EQ(content::sound("Fx_Nothing"), nullptr);
    EXPECT_TRUE(log.contains("No such sound Fx_Nothing"));
}

// A run that nobody hears (no sound device) makes no sound, not even what it plays, and the
// music still runs through its loop: every clip knows its length without being made.
TEST(GameSounds, ARunThatNobodyHearsMakesNoneOfThem) {
    constexpr double kFrame = 1.0 / 60.0;
    constexpr int kFrames = 120;
    const int madeBefore = AudioClip::laterClipsMade();
    engine::Engine e{{.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds}};
    content::registerScenes(e.scenes());
    e.scenes().load(0);
    e.runFrame(kFrame);
    e.scenes().load(LoadFirst::kGameplayScene);
    ASSERT_TRUE(SoundManager::instance);
    const SoundManager& sounds = *SoundManager::instance;
    int started = 0;
    e.system<engine::Audio>().addOneShotListener([&](const AudioClip&) { ++started; });
    for (const auto* clip :
         {&sounds.Fx_Hit, &sounds.Fx_Crash, &sounds.Fx_CrashThud, &sounds.Fx_Stamp,
          &sounds.Fx_Perfect, &sounds.Fx_SmallPop, &sounds.Fx_LargePop, &sounds.Fx_Purchase,
          &sounds.Fx_Fail, &sounds.commonButtonSound, &sounds.press, &sounds.release})
        SoundManager::PlayConeSfx(*clip, 1.0f);
    EXPECT_EQ(started, 12);
    for (int i = 0; i < kFrames; ++i) e.runFrame(kFrame);
    EXPECT_EQ(AudioClip::laterClipsMade(), madeBefore);
    const engine::AudioSource& music = *sounds.musicAudio;
    ASSERT_TRUE(music.clip);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.time(), (kFrames - 2) * kFrame);  // from the frame after its start
    for (const content::SoundInfo& info : content::soundTable()) {
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(content::sound(info.name)->frames(), info.shape.frames());
        EXPECT_EQ(content::sound(info.name)->channels(), info.shape.channels);
    }
}

// What a clip promises before it is made is what its recipe makes.
TEST(GameSounds, EachRecipeMakesTheLengthItsClipKnowsAhead) {
    for (const content::SoundInfo& info : content::soundTable()) {
        SCOPED_TRACE(std::string(info.name));
        const AudioClip made = content::makeSound(info);
        EXPECT_EQ(made.frames(), info.shape.frames());
        EXPECT_EQ(made.channels(), info.shape.channels);
    }
}

}  // namespace

namespace {

// A busy minute as the sound manager plays it: the music at its level on its own source and,
// on the effects source, 45 s of racing (hits every 0.45 s, a wreck landing just after every
// other one, the score's pop-ups, the praise, a crash), then the finish stamp over the music.
struct Cue {
    double at;
    const char* clip;
};
constexpr double kRacingSeconds = 45.0;
constexpr int kMinuteFrames = 60 * AudioClip::kSampleRate;
std::vector<Cue> busyMinute() {
    constexpr double kHitEvery = 0.45, kThudAfter = 0.04, kPraiseAfter = 0.1;
    std::vector<Cue> cues;
    int hit = 0;
    for (double t = 0.5; t < kRacingSeconds - 1.0; t += kHitEvery, ++hit) {
        cues.push_back({t, "Fx_Hit"});
        cues.push_back({t, "Fx_SmallPop"});
        if (hit % 2 == 0) cues.push_back({t + kThudAfter, "Fx_CrashThud"});
        if (hit % 3 == 2)
            cues.push_back({t + kPraiseAfter, hit % 6 == 5 ? "Fx_Perfect" : "Fx_LargePop"});
    }
    cues.push_back({kRacingSeconds - 0.5, "Fx_Crash"});
    cues.push_back({kRacingSeconds, "Fx_Stamp"});
    std::sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });
    return cues;
}

// The minute through a heard mixer at `masterVolume`, every sample of it.
std::vector<float> mixBusyMinute(float masterVolume) {
    constexpr int kBlock = AudioClip::kSampleRate / 60;
    engine::Engine e{{.seed = 1, .dataDir = {}, .physicsStep = kPhysicsStepSeconds}};
    engine::Audio& audio = e.system<engine::Audio>();
    audio.attachDevice();  // heard, so every clip is made as it plays
    audio.masterVolume = masterVolume;
    engine::GameObject& object = e.createObject("sounds");
    auto& music = object.addComponent<engine::AudioSource>();
    music.clip = content::sound("Bg1");
    music.loop = true;
    music.volume = SoundManager::kMusicLevel;
    music.play();
    auto& fx = object.addComponent<engine::AudioSource>();
    fx.playOnAwake = false;
    const std::vector<Cue> cues = busyMinute();
    std::vector<float> out(static_cast<std::size_t>(kMinuteFrames) * 2);
    std::size_t next = 0;
    for (int frame = 0; frame < kMinuteFrames; frame += kBlock) {
        const double now = static_cast<double>(frame) / AudioClip::kSampleRate;
        for (; next < cues.size() && cues[next].at <= now; ++next)
            fx.playOneShot(content::sound(cues[next].clip));
        audio.mix(&out[static_cast<std::size_t>(frame) * 2], kBlock);
    }
    return out;
}

float peakOf(std::span<const float> x) {
    float most = 0.0f;
    for (float v : x) most = std::max(most, std::abs(v));
    return most;
}
double rmsOf(std::span<const float> x) {
    double sum = 0.0;
    for (float v : x) sum += double(v) * v;
    return std::sqrt(sum / x.size());
}

}  // namespace

// The same minute mixed quietly enough never to reach the limiter is what the sources sum to.
// That sum passes full scale; the heard mix stays under -1 dBFS, its racing loses little of
// its loudness, and once the effects have rung out the music is exactly what it was.
TEST(GameMix, ABusyMinuteOfRacingNeverReachesFullScaleAndKeepsItsBalance) {
    constexpr float kQuiet = 0.1f;       // the loudest pile-up stays under the limiter's knee
    constexpr double kMostLostDb = 1.5;  // hits over hits all the way through
    constexpr double kMusicAloneFrom = kRacingSeconds + 5.0;  // the stamp has rung out
    const std::vector<float> heard = mixBusyMinute(1.0f);
    std::vector<float> sum = mixBusyMinute(kQuiet);
    ASSERT_LT(peakOf(sum), engine::Limiter::kKnee);
    for (float& v : sum) v /= kQuiet;
    EXPECT_GT(peakOf(sum), 1.0f) << "not busy enough to show anything";
    EXPECT_LE(peakOf(heard), engine::Limiter::kCeiling + 1e-4f);
    const std::size_t racing =
        static_cast<std::size_t>(kRacingSeconds * AudioClip::kSampleRate) * 2;
    const double lostDb = 20.0 * std::log10(rmsOf(std::span(heard).first(racing)) /
                                            rmsOf(std::span(sum).first(racing)));
    EXPECT_GT(lostDb, -kMostLostDb);
    const std::size_t alone =
        static_cast<std::size_t>(kMusicAloneFrom * AudioClip::kSampleRate) * 2;
    for (std::size_t i = alone; i < heard.size(); ++i)
        ASSERT_NEAR(heard[i], sum[i], 1e-4f) << "sample " << i;
}
