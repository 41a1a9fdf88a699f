// The mixer and the hand-over of mixed audio to the sound device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRing.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Limiter.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using Clip = std::shared_ptr<const AudioClip>;

constexpr float kTol = 1e-4f;  // 16-bit rounding and float sums
constexpr double kFrame = 1.0 / 60.0;
// An integer division: the tests that read exactly this many frames per game frame need a sample
// rate that divides by 60.
constexpr int kFramesPerGameFrame = AudioClip::kSampleRate / 60;

// Samples are interleaved, left before right. A mono clip takes `left` alone and ignores `right`.
Clip constantClip(float left, float right, int frames, int channels) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(left);
        if (channels == 2) s.push_back(right);
    }
    return std::make_shared<const AudioClip>(AudioClip::fromFloats("constant", channels, s));
}

// Mono, `cycles` whole sine periods, so its end joins its start smoothly; started off zero so
// that a seam read as silence shows.
Clip sineClip(int frames, int cycles) {
    constexpr double kPhase = 1.0;
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = 0.5f *
               static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles * i / frames + kPhase));
    return std::make_shared<const AudioClip>(AudioClip::fromFloats("sine", 1, s));
}

// Each test has its own engine, with no device until the test attaches one. A test either pulls
// sound straight from the mixer with mix(), or runs game frames and takes what they queued with
// audio.read(). Mixing also moves the playing sources on, so the number of frames asked for is the
// clock of most tests here.
class AudioTest : public ::testing::Test {
protected:
    engine::Engine e{{1, {}, 0.02f}};
    // Refers into `e`, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    Audio& audio = e.system<Audio>();

    // Puts every source on an object of its own and turns playOnAwake off, so that the sound
    // starts with the test's own play(). The engine owns the source, and the reference must not be
    // used once its object is destroyed.
    AudioSource& source(Clip clip, bool loop = false, float volume = 1.0f) {
        AudioSource& s = e.createObject("sound").addComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = std::move(clip);
        s.loop = loop;
        s.volume = volume;
        return s;
    }
    // The output is stereo whatever the clips are: frame k has its left sample at 2k and its right
    // one at 2k + 1.
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        audio.mix(out.data(), frames);
        return out;
    }
};

// The clips are 1000 and 700 frames long and 1500 are mixed, so both wrap at different places
// within one call. In the last case the left side is (0.2 + 0.4) * 0.5 = 0.3 and the right side
// (-0.4 + 0.4) * 0.5 = 0.
TEST_F(AudioTest, SourcesSumWithTheirVolumesAndTheMasterVolume) {
    struct Case {
        float volumeA, volumeB, master;
        float left, right;
    };
    // A: stereo (0.2, -0.4); B: mono 0.4 on both sides.
    const Case cases[] = {
        {0.5f, 0.5f, 1.0f, 0.1f + 0.2f, -0.2f + 0.2f},
        {1.0f, 0.0f, 1.0f, 0.2f, -0.4f},
        {1.0f, 1.0f, 0.5f, 0.3f, 0.0f},
    };
    AudioSource& a = source(constantClip(0.2f, -0.4f, 1000, 2), true);
    AudioSource& b = source(constantClip(0.4f, 0.4f, 700, 1), true);
    a.play();
    b.play();
    // The sources play on from case to case, and frame 0 is checked too, so changed volumes must
    // hold from the first frame of the next mix, with no fade.
    for (const Case& c : cases) {
        a.volume = c.volumeA;
        b.volume = c.volumeB;
        audio.masterVolume = c.master;
        const std::vector<float> out = mix(1500);
        for (int i = 0; i < 1500; ++i) {
            ASSERT_NEAR(out[2 * i], c.left, kTol) << "frame " << i << " volumes " << c.volumeA;
            ASSERT_NEAR(out[2 * i + 1], c.right, kTol) << "frame " << i << " volumes " << c.volumeA;
        }
    }
}

TEST_F(AudioTest, LoopingClipWrapsWithoutGapAtAnyPitch) {
    constexpr int kLength = 1000;
    constexpr int kChunk = 333;  // calls that end anywhere, also right at the seam
    constexpr int kTotal = 3500;
    const Clip clip = sineClip(kLength, 3);
    for (const float pitch : {1.0f, 1.5f, 0.75f, 2.9f}) {
        AudioSource& s = source(clip, true);
        s.pitch = pitch;
        s.play();
        std::vector<float> out;
        // Eleven calls give 3663 frames, of which the first 3500 are compared. At pitch 1 three
        // calls end at frame 999, so the fourth starts on the clip's last frame and wraps right
        // after it.
        for (int done = 0; done < kTotal; done += kChunk) {
            const std::vector<float> part = mix(kChunk);
            out.insert(out.end(), part.begin(), part.end());
        }
        // Works out each frame on its own from k * pitch, so an error that adds up from call to
        // call would show. At pitch 0.75 frame 1333 lies at 999.75: a quarter of sample 999 and
        // three quarters of sample 0, the one after the seam.
        for (int k = 0; k < kTotal; ++k) {
            const double pos = std::fmod(static_cast<double>(k) * pitch, kLength);
            const int i0 = static_cast<int>(pos);
            const float f = static_cast<float>(pos - i0);
            const float want = clip->sample(i0, 0) +
                               (clip->sample((i0 + 1) % kLength, 0) - clip->sample(i0, 0)) * f;
            ASSERT_NEAR(out[2 * k], want, kTol) << "pitch " << pitch << " frame " << k;
        }
        EXPECT_TRUE(s.isPlaying());
        // The source loops, so if it were left alive it would be summed into the output of the
        // next pitch.
        e.destroy(s.gameObject());
        e.runFrame(kFrame);
    }
}

// The 600 muted frames use up that much of the 1000-frame clip. The next 600 therefore hold clip
// frames 600 to 999 and then 200 frames of silence, and the source has stopped by itself.
TEST_F(AudioTest, MutedSourceIsSilentButItsTimeRunsOn) {
    const Clip clip = sineClip(1000, 2);
    AudioSource& s = source(clip);
    s.mute = true;
    s.play();
    for (float v : mix(600)) ASSERT_EQ(v, 0.0f);
    EXPECT_DOUBLE_EQ(s.timeSamples(), 600.0);
    s.mute = false;
    const std::vector<float> out = mix(600);
    for (int k = 0; k < 400; ++k) ASSERT_NEAR(out[2 * k], clip->sample(600 + k, 0), kTol);
    for (int k = 400; k < 600; ++k) ASSERT_EQ(out[2 * k], 0.0f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, OneShotsLayerOverTheClipAtVolumeTimesScale) {
    AudioSource& s = source(constantClip(0.2f, 0.2f, 500, 1), true, 0.5f);
    s.play();
    s.playOneShot(constantClip(0.4f, 0.4f, 100, 1), 0.5f);
    std::vector<float> out = mix(200);
    // At frame 0 the clip gives 0.5 * 0.2 = 0.1 and the one-shot 0.5 * 0.5 * 0.4 = 0.1, in all
    // 0.2. The one-shot is 100 frames long, so frame 99 is its last and frame 100 falls back to
    // the clip's 0.1.
    EXPECT_NEAR(out[0], 0.5f * 0.2f + 0.5f * 0.5f * 0.4f, kTol);
    EXPECT_NEAR(out[2 * 99], 0.2f, kTol);
    EXPECT_NEAR(out[2 * 100], 0.1f, kTol);

    // Alone on a source the one-shot is what plays; the source's volume reaches it at once.
    AudioSource& fx = source(nullptr);
    fx.playOneShot(constantClip(0.4f, 0.4f, 300, 1), 1.0f);
    // The looping clip has to end here, or its 0.1 would be added to what `fx` is checked for.
    s.stop();
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_NEAR(mix(100)[0], 0.4f, kTol);
    // Volume zero silences the one-shot but does not hold it: the silent 100 frames count towards
    // its 300, so it is over after the third mix.
    fx.volume = 0.0f;
    for (float v : mix(100)) ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(fx.isPlaying());
    mix(100);
    EXPECT_FALSE(fx.isPlaying());
}

// A limiter at rest passes silence as it is, and a peak after it in the same block, on either
// side, is bent as the first sound it meets: silence costs it nothing but is never skipped past.
TEST(Limiter, APeakAfterSilenceInTheSameBlockIsBentAsIfItCameFirst) {
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        engine::Limiter first(AudioClip::kSampleRate), later(AudioClip::kSampleRate);
        float alone[2] = {0.0f, 0.0f};
        alone[side] = 2.0f;
        first.process(alone, 1);
        std::vector<float> block(2 * 64, 0.0f);
        block[2 * 63 + side] = 2.0f;
        later.process(block.data(), 64);
        for (int k = 0; k < 63; ++k) ASSERT_EQ(block[2 * k] + block[2 * k + 1], 0.0f) << k;
        EXPECT_EQ(block[2 * 63 + side], alone[side]);
        EXPECT_LE(alone[side], engine::Limiter::kCeiling);
    }
}

// Three loud effects at once sum far past full scale: the master bus bends them under its
// ceiling, both sides alike, and once they have ended it lets go, so what sounds on its own is
// heard at its own level again.
TEST_F(AudioTest, TheMasterBusBendsAPileUpUnderItsCeilingAndThenLetsGo) {
    constexpr int kPileUp = 4800;
    constexpr int kLetGo =
        static_cast<int>(5 * engine::Limiter::kReleaseSeconds * AudioClip::kSampleRate);
    AudioSource& bed = source(constantClip(0.3f, -0.3f, 1000, 2), true);
    bed.play();
    AudioSource& fx = source(nullptr);
    for (int i = 0; i < 3; ++i) fx.playOneShot(constantClip(0.6f, 0.6f, kPileUp, 1));
    const std::vector<float> loud = mix(kPileUp);
    for (int k = 0; k < kPileUp; ++k) {
        ASSERT_LE(loud[2 * k], engine::Limiter::kCeiling + kTol) << "frame " << k;
        ASSERT_GT(loud[2 * k], engine::Limiter::kKnee) << "frame " << k;
        // The same gain on both sides: 2.1 and 1.5 keep their ratio.
        ASSERT_NEAR(loud[2 * k + 1] / loud[2 * k], 1.5f / 2.1f, kTol) << "frame " << k;
    }
    const std::vector<float> after = mix(kLetGo);
    EXPECT_GT(after[0], 0.0f);
    EXPECT_LT(after[0], 0.3f * 0.5f) << "it lets go smoothly, not at once";
    EXPECT_NEAR(after[2 * (kLetGo - 1)], 0.3f, 0.3f * 0.01f);
    EXPECT_NEAR(after[2 * (kLetGo - 1) + 1], -0.3f, 0.3f * 0.01f);
}

// A clip still being made plays what is there and waits, silent, where the making has got to:
// it never reads a sample not made yet (which would sound below the level here), and once the
// rest is there it goes on from where it waited, nothing skipped.
TEST_F(AudioTest, AGrowingClipPlaysWhatIsMadeAndWaitsThereForTheRest) {
    constexpr int kFrames = 1000, kFirst = 300;
    constexpr std::int16_t kHalf = 16384;
    for (const float pitch : {1.0f, 1.5f}) {
        SCOPED_TRACE(pitch);
        const std::shared_ptr<AudioClip> clip = AudioClip::growing("growing", 1, kFrames);
        EXPECT_EQ(clip->framesMade(), 0);
        clip->append(std::vector<std::int16_t>(kFirst, kHalf));
        AudioSource& s = source(clip);
        s.pitch = pitch;
        s.play();
        int played = 0;
        const auto count = [&](const std::vector<float>& out) {
            int sounding = 0;
            for (std::size_t i = 0; i < out.size(); i += 2) {
                if (out[i] == 0.0f) continue;
                EXPECT_NEAR(out[i], 0.5f, kTol) << "frame " << played + sounding;
                ++sounding;
            }
            played += sounding;
            return sounding;
        };
        EXPECT_GT(count(mix(600)), 0);
        EXPECT_LT(s.timeSamples(), kFirst);
        EXPECT_TRUE(s.isPlaying());
        const double waitedAt = s.timeSamples();
        EXPECT_EQ(count(mix(100)), 0);
        EXPECT_EQ(s.timeSamples(), waitedAt);
        clip->append(std::vector<std::int16_t>(kFrames - kFirst + 50, kHalf));  // past the end
        EXPECT_EQ(clip->framesMade(), kFrames);
        count(mix(2 * kFrames));
        EXPECT_FALSE(s.isPlaying());
        EXPECT_NEAR(played, kFrames / pitch, 1.0);
    }
}

// When stop() is called the one-shot still has 600 of its 800 frames to go and the clip loops, so
// either would be heard in the next 300 frames if it were left running.
TEST_F(AudioTest, StopEndsTheClipAndEveryOneShot) {
    AudioSource& s = source(sineClip(1000, 1), true);
    s.play();
    s.playOneShot(constantClip(0.3f, 0.3f, 800, 1));
    mix(200);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0);
    for (float v : mix(300)) ASSERT_EQ(v, 0.0f);
}

TEST_F(AudioTest, PitchSetsHowFastTheClipIsConsumed) {
    struct Case {
        float pitch;
        int mixed;  // output frames
        bool stillPlaying;
        double position;  // clip frames, while playing
    };
    // The clip is over once its position reaches 4800: at pitch 2, 2399 frames lead to 4798 and it
    // still plays, while one more reaches 4800 and ends it.
    const Case cases[] = {
        {2.0f, 2399, true, 4798.0}, {2.0f, 2400, false, 0.0}, {0.5f, 1000, true, 500.0},
        {1.0f, 4799, true, 4799.0}, {1.0f, 4800, false, 0.0},
    };
    const Clip clip = sineClip(4800, 10);
    for (const Case& c : cases) {
        AudioSource& s = source(clip);
        s.pitch = c.pitch;
        s.play();
        const std::vector<float> out = mix(c.mixed);
        EXPECT_EQ(s.isPlaying(), c.stillPlaying) << "pitch " << c.pitch << " after " << c.mixed;
        if (c.stillPlaying) {
            EXPECT_NEAR(s.timeSamples(), c.position, 1e-6);
        }
        if (c.pitch == 2.0f) {
            // At pitch 2 output frame k falls exactly on clip frame 2k, so the sample can be
            // compared with no blending of neighbours.
            for (int k = 0; k < c.mixed; k += 97)
                ASSERT_NEAR(out[2 * k], clip->sample(2 * k, 0), kTol);
        }
        // Earlier sources stay in the engine, and the one at pitch 0.5 is still playing, so it
        // would sound in the cases after it.
        s.stop();
    }
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakeStartsAgain) {
    AudioSource& s = source(sineClip(1000, 1), true);
    // Set back to true because source() turned it off; it is what starts the clip again on
    // activation, from frame 0 and not from the 300 it had reached.
    s.playOnAwake = true;
    s.play();
    mix(300);
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.timeSamples(), 0.0);
}

// Covers two separate holds: setPaused() on the mixer and pause() on one source. In both the
// position stays at 100 although 300 more frames are mixed.
TEST_F(AudioTest, PauseHoldsSourcesWhereTheyAre) {
    AudioSource& s = source(sineClip(1000, 1), true);
    s.play();
    mix(100);
    audio.setPaused(true);
    for (float v : mix(300)) ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(s.timeSamples(), 100.0);
    audio.setPaused(false);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    mix(300);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.timeSamples(), 100.0);
}

TEST_F(AudioTest, HeadlessFramesMixExactlyTheElapsedTime) {
    // 0.25 s: it ends in the fifteenth frame of a 60 Hz clock, not a frame later or sooner.
    AudioSource& s = source(constantClip(0.5f, 0.5f, AudioClip::kSampleRate / 4, 1));
    s.play();
    std::vector<float> heard(static_cast<std::size_t>(kFramesPerGameFrame) * 2);
    for (int frame = 1; frame <= 15; ++frame) {
        e.runFrame(kFrame);
        // A quarter of a second is exactly 15 game frames. The source stops in the fifteenth
        // runFrame(), before that frame's audio is read below, so isPlaying() is already false
        // while its last samples are still queued.
        EXPECT_EQ(s.isPlaying(), frame < 15) << "frame " << frame;
        ASSERT_EQ(audio.read(heard.data(), kFramesPerGameFrame), kFramesPerGameFrame);
        // The last sample read is checked, so the clip must fill the fifteenth frame to its end;
        // the first sample of the sixteenth is then silent.
        EXPECT_NEAR(heard.back(), 0.5f, kTol);
    }
    e.runFrame(kFrame);
    audio.read(heard.data(), kFramesPerGameFrame);
    EXPECT_EQ(heard.front(), 0.0f);
}

TEST_F(AudioTest, DeviceHearsSilenceWhileTheGameLoopStallsThenTheSoundGoesOn) {
    constexpr int kLength = 4000;
    const Clip clip = sineClip(kLength, 5);
    AudioSource& s = source(clip, true);
    s.play();
    // With a device, a game frame no longer mixes the elapsed time but fills the queue up to
    // kDeviceLatencyFrames.
    audio.attachDevice();
    e.runFrame(kFrame);
    ASSERT_EQ(audio.queuedFrames(), Audio::kDeviceLatencyFrames);

    // The device wants more than is queued: the queued audio, then silence.
    constexpr int kAsked = Audio::kDeviceLatencyFrames + 1000;
    // Filled with ones, so the zeros checked further down must have been written by read() and
    // were not there before.
    std::vector<float> out(kAsked * 2, 1.0f);
    // The return value counts the queued frames only, not the silence put after them.
    EXPECT_EQ(audio.read(out.data(), kAsked), Audio::kDeviceLatencyFrames);
    for (int k = 0; k < Audio::kDeviceLatencyFrames; k += 61)
        ASSERT_NEAR(out[2 * k], clip->sample(k % kLength, 0), kTol);
    for (int k = Audio::kDeviceLatencyFrames; k < kAsked; ++k) ASSERT_EQ(out[2 * k], 0.0f) << k;

    // Once the loop runs again the ring is topped up to the latency and the clip goes on
    // from where the device left it, no frame skipped.
    e.runFrame(kFrame);
    EXPECT_EQ(audio.queuedFrames(), Audio::kDeviceLatencyFrames);
    constexpr int kTake = 500;
    // The clip must go on at kDeviceLatencyFrames: the silent frames the device got during the
    // stall do not move its position.
    audio.read(out.data(), kTake);
    for (int k = 0; k < kTake; ++k)
        ASSERT_NEAR(out[2 * k], clip->sample((Audio::kDeviceLatencyFrames + k) % kLength, 0), kTol);
    e.runFrame(kFrame);
    EXPECT_EQ(audio.queuedFrames(), Audio::kDeviceLatencyFrames);
}

// A clip of later() that counts how often it is made; each frame holds 0.5.
struct CountedLater {
    static constexpr int kFrames = AudioClip::kSampleRate / 4;  // ends in the 15th 60 Hz frame
    int made = 0;
    // The lambda holds `this`, so `made` is counted in the object it was built in: a copy would
    // share the clip but not the count.
    Clip clip = AudioClip::later("later", 1, kFrames, [this] {
        ++made;
        return AudioClip::fromFloats("later", 1, std::vector<float>(kFrames, 0.5f));
    });
};

// Plays the clip both as a source's main clip and as a one-shot. Its length is given to later() up
// front, so both can run out after 15 frames with no samples at all. A made clip would be heard as
// 0.5, so the zeros also show that it was not.
TEST_F(AudioTest, NobodyHearsAClipOfLaterSoItIsNeverMadeYetItRunsOutOnTime) {
    CountedLater later;
    AudioSource& main = source(later.clip);
    AudioSource& oneShots = source(nullptr);
    main.play();
    oneShots.playOneShot(later.clip);
    std::vector<float> heard(static_cast<std::size_t>(kFramesPerGameFrame) * 2);
    for (int frame = 1; frame <= 15; ++frame) {
        e.runFrame(kFrame);
        EXPECT_EQ(main.isPlaying(), frame < 15) << "frame " << frame;
        EXPECT_EQ(oneShots.isPlaying(), frame < 15) << "frame " << frame;
        audio.read(heard.data(), kFramesPerGameFrame);
        EXPECT_EQ(heard.back(), 0.0f);
    }
    EXPECT_EQ(later.made, 0);
    EXPECT_FALSE(later.clip->made());
    EXPECT_EQ(later.clip->frames(), CountedLater::kFrames);
}

TEST_F(AudioTest, AClipOfLaterIsMadeOnItsFirstPlayThatADeviceHearsAndOnlyThen) {
    CountedLater later;
    // The counter is static, so other tests in the same process may have raised it already; only
    // the difference counts.
    const int madeBefore = AudioClip::laterClipsMade();
    AudioSource& s = source(later.clip);
    audio.attachDevice();
    std::vector<float> out(static_cast<std::size_t>(Audio::kDeviceLatencyFrames) * 2);
    // Empties the queue, so that the next runFrame() has room to fill and really mixes the
    // sources.
    auto deviceTakesAll = [&] { audio.read(out.data(), Audio::kDeviceLatencyFrames); };
    e.runFrame(kFrame);
    deviceTakesAll();
    EXPECT_EQ(later.made, 0) << "not played yet";
    s.play();
    e.runFrame(kFrame);
    EXPECT_EQ(later.made, 1);
    EXPECT_TRUE(later.clip->made());
    EXPECT_EQ(AudioClip::laterClipsMade(), madeBefore + 1);
    deviceTakesAll();
    EXPECT_NEAR(out[0], 0.5f, kTol);
    EXPECT_NEAR(out.back(), 0.5f, kTol);
    s.play();
    e.runFrame(kFrame);
    EXPECT_EQ(later.made, 1) << "made once";
    EXPECT_EQ(later.clip->samples().size(), static_cast<std::size_t>(CountedLater::kFrames));
}

TEST(AudioRing, HandsFramesAcrossThreadsInOrder) {
    // Far smaller than the 200000 frames sent, so the ring wraps many times. The blocks of 37 and
    // 53 frames share no factor with 256 or each other, so they meet its end at ever different
    // places.
    engine::AudioRing ring(256);
    constexpr int kFrames = 200000;
    std::thread producer([&] {
        float block[2 * 37];
        int next = 0;
        while (next < kFrames) {
            const int n = std::min(37, kFrames - next);
            // Each frame carries its own number on both sides, so a lost, doubled or torn frame
            // shows. A float holds whole numbers exactly up to 2^24, so comparing with == is sound
            // here.
            for (int i = 0; i < n; ++i)
                block[2 * i] = block[2 * i + 1] = static_cast<float>(next + i);
            // A full ring takes fewer frames than offered, so the rest is offered again from where
            // it stopped.
            int done = 0;
            while (done < n) done += ring.write(block + 2 * done, n - done);
            next += n;
        }
    });
    std::vector<float> out(2 * 53);
    int expected = 0;
    bool inOrder = true;
    while (expected < kFrames && inOrder) {
        // May be fewer than 53 frames, or none while the producer is behind; only the `got` frames
        // are valid.
        const int got = ring.read(out.data(), 53);
        for (int i = 0; i < got; ++i) {
            inOrder = inOrder && out[2 * i] == static_cast<float>(expected) &&
                      out[2 * i + 1] == out[2 * i];
            ++expected;
        }
    }
    producer.join();
    EXPECT_TRUE(inOrder) << "broken at frame " << expected;
}

}  // namespace
