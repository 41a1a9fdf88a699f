// The steering hints: what a hint does on the start screen, on the tutorial levels and later,
// the stored routines that stop and resume, and the repeating finger sounds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RaceFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "flow/SoundManager.h"
#include "race/Strings.h"

namespace {

using test::RaceFixture;

constexpr const char* kPress = "PressFingerSound";
constexpr const char* kRelease = "ReleaseFingerSound";

std::shared_ptr<const engine::AudioClip> click(const char* name) {
    std::vector<float> s(static_cast<std::size_t>(engine::AudioClip::kSampleRate), 0.2f);
    return std::make_shared<const engine::AudioClip>(engine::AudioClip::fromFloats(name, 1, s));
}

// The gameplay scene at a shown level, with a sound manager, and with the player's controller
// kept from asking for hints itself: the tests ask for them.
class Tutorial {
public:
    explicit Tutorial(int shownLevel, bool race = true) {
        f.prefs().setInt(Strings::LEVELNUMBER_KEY, shownLevel - 1);
        f.startGameplay();
        auto& sounds = f.e().createObject("SoundManager").addComponent<SoundManager>();
        sounds.press = click("press");
        sounds.release = click("release");
        f.player().playerHelpXPosSpeed = 0;  // no sweep to the limits
        f.player().helpDirectionFlag = -2;   // no hint due
        if (race) f.startRace();
        f.run(1);
    }
    HelpManager& help() { return *HelpManager::instance.get(); }
    PlayerController& player() { return f.player(); }
    void start(const engine::Routine& r) { player().startRoutine(r); }
    // Runs whole frames for `seconds` of game time.
    void runGame(double seconds) {
        const double end = f.e().time().time + seconds;
        while (f.e().time().time + 1e-9 < end) f.run(1);
    }
    const engine::Texture* handPicture() { return help().hand->sprite.texture.get(); }
    const engine::Texture* frame(int i) {
        return help()._textures[static_cast<std::size_t>(i)].texture.get();
    }

    RaceFixture f;
};

TEST(Tutorial, AHintByLevelAndScreen) {
    struct Case {
        const char* name;
        int shownLevel;
        bool race;
        bool tutorial;  // repeats, with the finger sound, over quieter music
    };
    const Case cases[] = {
        {"start screen", 1, false, false},
        {"first level", 1, true, true},
        {"third level", 3, true, true},
        {"fourth level", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tutorial t(c.shownLevel, c.race);
        ASSERT_EQ(t.help()._textures.size(), 10u);
        t.player().releaseFlag = 1;
        t.start(t.help().StartHelp(1));
        EXPECT_EQ(t.help().arrow->sprite.texture, t.help().left) << "the hold hint points left";
        EXPECT_EQ(t.handPicture(), t.frame(0)) << "and plays its frames first to last";
        t.runGame(1.0);
        EXPECT_EQ(t.handPicture(), t.frame(9));
        t.runGame(0.7);
        EXPECT_EQ(t.player().releaseFlag, 1) << "a showing lasts 10 x 0.1 s + 0.75 s";
        t.runGame(0.2);
        EXPECT_EQ(t.player().releaseFlag, 0);
        EXPECT_EQ(t.help().isInvoking(kPress), c.tutorial);
        EXPECT_FLOAT_EQ(SoundManager::MusicVolume(),
                        c.tutorial ? HelpManager::kTutorialMusicVolume : SoundManager::kMusicLevel);
        t.player().releaseFlag = 1;
        t.runGame(1.9);
        EXPECT_EQ(t.player().releaseFlag, c.tutorial ? 0 : 1) << "another showing, or none";
    }
}

TEST(Tutorial, AStoredRoutineStoppedAndStartedResumesWhereItWasAndEndsForGood) {
    Tutorial t(4);
    HelpManager& help = t.help();
    t.player().holdFlag = 1;
    t.start(help.co_0);
    EXPECT_EQ(help.arrow->sprite.texture, help.right) << "the release hint points right";
    EXPECT_EQ(t.handPicture(), t.frame(9)) << "and plays its frames last to first";
    t.runGame(0.35);
    EXPECT_EQ(t.handPicture(), t.frame(6));
    t.player().stopRoutine(help.co_0);
    t.runGame(1.0);
    EXPECT_EQ(t.handPicture(), t.frame(6)) << "stopped";
    t.start(help.co_0);
    EXPECT_EQ(t.handPicture(), t.frame(5)) << "on from the frame where it stopped";
    t.runGame(0.6);
    EXPECT_EQ(t.handPicture(), t.frame(0));
    EXPECT_EQ(t.player().holdFlag, 1);
    t.runGame(1.0);
    EXPECT_EQ(t.player().holdFlag, 0);
    EXPECT_TRUE(help.co_0.done());

    t.player().holdFlag = 1;
    help.hand->setTexture(nullptr);
    t.start(help.co_0);
    t.runGame(2.0);
    EXPECT_EQ(t.handPicture(), nullptr) << "an ended routine does nothing when started again";
    EXPECT_EQ(t.player().holdFlag, 1);
}

TEST(Tutorial, FingerSoundsRepeatSwitchSidesAndAreCancelled) {
    Tutorial t(2);
    HelpManager& help = t.help();
    t.player().stopRoutine(help.co_1);
    t.start(help.co_1);
    t.runGame(1.9);
    EXPECT_EQ(help.pressFlag, 1);
    EXPECT_TRUE(help.isInvoking(kPress));
    // The press sound, 1.5 s after it is armed and then every 3 s, lets a release hint arm again.
    const engine::AudioSource& fx = *SoundManager::instance->soundFx.get();
    help.releaseFlag = 1;
    t.runGame(1.3);
    EXPECT_EQ(help.releaseFlag, 1);
    t.runGame(0.4);
    EXPECT_EQ(help.releaseFlag, 0);
    EXPECT_TRUE(fx.isPlaying());
    help.releaseFlag = 1;
    t.runGame(2.7);
    EXPECT_EQ(help.releaseFlag, 1);
    t.runGame(0.4);
    EXPECT_EQ(help.releaseFlag, 0) << "it repeats";

    // The release hint takes over: the press sound stops at once, the release sound is armed.
    t.player().stopRoutine(help.co_1);
    t.start(help.co_0);
    EXPECT_FALSE(help.isInvoking(kPress));
    t.runGame(1.9);
    EXPECT_EQ(help.releaseFlag, 1);
    EXPECT_TRUE(help.isInvoking(kRelease));
    // Its first sound comes 1.5 s after it was armed; a second release hint meanwhile keeps that
    // cadence instead of starting the sound again.
    t.start(help.StartHelp(0));
    t.runGame(4.55);
    help.pressFlag = 1;
    t.runGame(2.7);
    EXPECT_EQ(help.pressFlag, 1) << "no sound between the 3 s beats";
    t.runGame(0.3);
    EXPECT_EQ(help.pressFlag, 0);

    help.CancelInvokeSounds();
    EXPECT_FALSE(help.isInvoking(kPress));
    EXPECT_FALSE(help.isInvoking(kRelease));
    help.pressFlag = 1;
    t.runGame(4.0);
    EXPECT_EQ(help.pressFlag, 1) << "silent";
    EXPECT_EQ(help.releaseFlag, 1) << "the flags stay as they were";
}

TEST(Tutorial, AfterTheRunHasEndedHintsShowNothingAndSilenceTheSounds) {
    Tutorial t(1);
    HelpManager& help = t.help();
    t.start(help.StartHelp(1));
    t.runGame(1.0);
    UiManager::instance->isPlayerCarCrashed = true;
    t.runGame(1.0);
    EXPECT_FALSE(help.isInvoking(kPress)) << "a hint under way at the crash arms no sound";
    EXPECT_EQ(help.pressFlag, 0);
    t.player().stopAllRoutines();

    help.invokeRepeating(kRelease, 1.0, 1.0);
    help.arrow->setTexture(nullptr);
    help.hand->setTexture(nullptr);
    t.start(help.StartHelp(0));
    t.runGame(2.0);
    EXPECT_FALSE(help.isInvoking(kRelease));
    EXPECT_EQ(help.arrow->sprite.texture, nullptr);
    EXPECT_EQ(t.handPicture(), nullptr);
}

TEST(Tutorial, TheTouchHintShowsAtTheRaceStartAndGoesAtTheFirstTouch) {
    Tutorial t(1, false);
    engine::GameObject& touch = *t.help().touch.get();
    EXPECT_FALSE(touch.activeSelf());
    t.f.startRace();
    t.f.run(2);
    EXPECT_TRUE(touch.activeSelf());
    Touchpad::instance->isPressed = true;
    t.f.run(1);
    EXPECT_FALSE(touch.activeSelf());
}

}  // namespace
