// The race flow: the start control, the two ends of a run and their timed sequences in game
// time, the miss timer, the boundary contact, restarts, the skip reward, the switches and the
// average rating.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <future>

#include "FrameClock.h"
#include "RaceFixture.h"
#include "content/SceneList.h"
#include "content/scenes/UiKit.h"
#include "effects/CameraShake.h"
#include "effects/StartCue.h"
#include "engine/GameActions.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RainFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "flow/SelectPlayerCar.h"
#include "flow/SoundManager.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/KivoBridge.h"
#include "race/FeverModeRef.h"
#include "race/ScoreManager.h"
#include "race/Strings.h"

namespace {

using platform::AnalyticsRecorder;
using platform::ProgressionStatus;
using test::RaceFixture;

// The race fixture with the screens the flow shows, as plain objects, hidden until shown.
struct Flow : RaceFixture {
    explicit Flow(test::RaceOptions options = {}) : RaceFixture(options) {}
    AnalyticsRecorder analytics;

    UiManager& ui() { return *UiManager::instance.get(); }
    engine::GameObject& hidden(const char* name) {
        engine::GameObject& o = e().createObject(name);
        o.setActive(false);
        return o;
    }
    engine::Image& image(const char* name) { return hidden(name).addComponent<engine::Image>(); }
    // Loads the gameplay scene and lets `wire` set the flow's fields before anything starts.
    template <class Wire>
    void load(Wire wire, int frames = 2) {
        e().scenes().load(LoadFirst::kGameplayScene);
        e().applySceneRequests();
        wire(ui());
        run(frames);
    }
    void load() {
        load([this](UiManager& ui) { screens(ui); });
    }
    void screens(UiManager& ui) {
        ui.gameOverUI = &image("GameOverUI");
        ui.levelCompleteUI = &image("LevelCompleteUI");
        ui.crashedImg = &hidden("CrashedImg");
        ui.crashMsg = &hidden("CrashMsg");
        ui.crashTip = &image("CrashTip");
        ui.gameStatusUI = &hidden("GameStatusUI");
        ui.startUI = &hidden("StartUI");
        ui.gameplayUI = &hidden("GameplayUI");
    }
    bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    bool shown(const engine::Ref<engine::Image>& o) { return o && o->gameObject().activeSelf(); }
    // Game seconds until `done` holds, checked after every frame; -1 if it never does.
    template <class Done>
    double gameSecondsUntil(Done done, double limit = 10.0) {
        const double start = e().time().time;
        while (e().time().time - start < limit) {
            run(1);
            if (done()) return e().time().time - start;
        }
        return -1;
    }
    double frameGameSeconds() { return test::kFrame * e().time().timeScale; }
    int level() { return LevelManager::levelManagerInstance->currentLevelNumber; }
    OpponentController& traffic() {
        return *e().find("GameManager")->getComponent<OpponentController>();
    }
    engine::GameObject& opponent(std::size_t i) { return *traffic().opponents[i]->body.get(); }
    // Sets opponent `i` down on the player's car; the next physics step finds the touch.
    void touch(std::size_t i, const engine::Vec3& offset = {0.0f, 0.4f, 0.0f}) {
        opponent(i).transform().setPosition(car().transform().position() + offset);
        run(4);
    }
    int streak() { return PlayerHitCounter::playerHitCountInstance->playerHitCounts; }
    engine::GameObject& lens() { return *e().findWithTag(Strings::cameraTag); }
};

TEST(RaceFlow, TheStartPopsAWordThatIsGoneWithinTheSecondBeforeTheRace) {
    Flow f;
    f.load();
    const engine::GameObject* cue = f.e().find("StartCue");
    ASSERT_NE(cue, nullptr);
    engine::GameObject& word = *cue->getComponent<StartCue>()->word.get();
    const engine::Graphic& text = *word.getComponent<engine::Graphic>();
    EXPECT_FALSE(word.activeSelf());
    for (int start = 0; start < 2; ++start) {  // and again after a return to the start screen
        SCOPED_TRACE(start);
        f.startRace();
        f.run(1);
        ASSERT_TRUE(word.activeSelf());
        EXPECT_LT(word.transform().localScale.x, 0.5f) << "it pops from small";
        // By the time the text has faded below half opacity the word must have reached full size,
        // so the pop finishes before the fade is far along.
        const double popped = f.gameSecondsUntil([&] { return text.drawColor().a < 0.5f; });
        EXPECT_GT(word.transform().localScale.x, 0.99f);
        EXPECT_GT(popped, StartCue::kPopSeconds);
        const double gone = f.gameSecondsUntil([&] { return !word.activeSelf(); });
        // The two waits run back to back, so their sum is the time from the first frame after the
        // start until the word is hidden. It has to fit in the delay before the race.
        EXPECT_LT(popped + gone, UiManager::kRaceStartDelay);
        f.ui().GoBackToMainScreen();
        f.run(1);
    }
}

TEST(RaceFlow, TheFirstLevelIsShownAsLevelOneAndItsStartIsReported) {
    Flow f;
    f.load();
    ASSERT_EQ(f.analytics.events.size(), 1u);
    EXPECT_EQ(f.analytics.events[0],
              (AnalyticsRecorder::Event{ProgressionStatus::Start, "Start_Level_1"}));
    EXPECT_TRUE(f.shown(f.ui().startUI));
    EXPECT_FALSE(f.shown(f.ui().gameplayUI));
}

TEST(RaceFlow, TheStartControlWorksOnlyOnTheStartScreen) {
    Flow f;
    f.load();
    int starts = 0;
    // The event is static and outlives this test, and the listener refers to a local counter. The
    // id is kept so that the listener can be removed before the counter goes out of scope.
    const auto id = UiManager::OnStartClicked.add([&starts] { ++starts; });
    f.startRace();
    f.run(1);
    EXPECT_TRUE(f.ui().startRace) << "without a sound manager the race starts at once";
    EXPECT_TRUE(f.shown(f.ui().gameplayUI));
    EXPECT_FLOAT_EQ(f.player().xLimit, UiManager::kRaceXLimit);
    f.startRace();
    EXPECT_EQ(starts, 1) << "a second press while racing";
    f.ui().showGameOverUI(Strings::CRASH_REDCARS);
    f.startRace();
    EXPECT_EQ(starts, 1) << "a press after the crash";
    f.ui().GoBackToMainScreen();
    EXPECT_TRUE(f.shown(f.ui().startUI));
    f.startRace();
    EXPECT_EQ(starts, 2) << "the start screen again, without a reload";
    UiManager::OnStartClicked.remove(id);
}

TEST(RaceFlow, TheCrashSequenceRunsInGameTime) {
    Flow f;
    f.load();
    f.startRace();
    f.run(2);
    f.e().time().timeScale = 0.5f;  // the waits follow game time, not real time
    f.ui().showGameOverUI(Strings::CRASH_REDCARS);
    // The opponents stop in the call itself, while the road keeps moving until the crash screen
    // appears one game second later.
    EXPECT_TRUE(PauseController::instance->pauseOpponentCar);
    EXPECT_FALSE(PauseController::instance->pauseRoad);
    struct Step {
        const char* what;
        double at;
        std::function<bool()> done;
    };
    UiManager& ui = f.ui();
    // Times are absolute, counted from the crash, and listed in order because the loop waits for
    // each in turn. The gaps are therefore 1.0, 0.5, 0.4 and 0.4 seconds.
    const Step steps[] = {
        {"crash screen and the road paused", 1.0,
         [&] { return f.shown(ui.gameOverUI) && PauseController::instance->pauseRoad; }},
        {"crashed picture", 1.5, [&] { return f.shown(ui.crashedImg); }},
        {"message", 1.9, [&] { return f.shown(ui.crashMsg); }},
        {"tip and the fail event", 2.3,
         [&] { return f.shown(ui.crashTip) && f.analytics.events.size() == 2; }},
    };
    const double start = f.e().time().time;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The result is ignored on purpose: the next line measures from the common start, so frame
        // rounding does not add up over the steps. A step that does not come runs into the 10
        // second limit and fails that check.
        f.gameSecondsUntil(step.done);
        EXPECT_NEAR(f.e().time().time - start, step.at, f.frameGameSeconds() + 1e-6);
    }
    EXPECT_EQ(f.analytics.events.back(),
              (AnalyticsRecorder::Event{ProgressionStatus::Fail, "Failed_Level_1"}));
}

TEST(RaceFlow, TheFinishSequenceStoresTheTotalAndReportsAt1_3Seconds) {
    Flow f;
    f.load();
    f.startRace();
    f.run(2);
    ScoreManager::instance->totalScore = 321;
    f.ui().ShowLevelCompleteUI();
    // This flag is up only during the sequence: it is set by the call and has to be down again
    // when the level-complete screen appears at 1.3 seconds.
    EXPECT_TRUE(GameManager::instance->isPlayerReachedFinishLine) << "the car drives off";
    EXPECT_TRUE(PauseController::instance->pauseRoad);
    const double at = f.gameSecondsUntil([&] { return f.shown(f.ui().levelCompleteUI); });
    EXPECT_NEAR(at, 1.3, f.frameGameSeconds() + 1e-6);
    EXPECT_TRUE(PauseController::instance->pauseOpponentCar);
    EXPECT_FALSE(GameManager::instance->isPlayerReachedFinishLine);
    EXPECT_EQ(f.prefs().getInt("totalScore", 0), 321) << "stored with no bonus on level 1";
    EXPECT_EQ(f.analytics.events.back(),
              (AnalyticsRecorder::Event{ProgressionStatus::Complete, "Completed_Level_1"}));
}

TEST(RaceFlow, ARunEndsOnce) {
    struct Case {
        const char* name;
        bool crashFirst;
        bool crashSecond;
        ProgressionStatus reported;
    };
    // All four orderings of two ends. In each the first end decides the flags and the reported
    // status, and the second must leave no trace.
    const Case cases[] = {
        {"a crash after the finish", false, true, ProgressionStatus::Complete},
        {"the finish after a crash", true, false, ProgressionStatus::Fail},
        {"a repeated crash", true, true, ProgressionStatus::Fail},
        {"a repeated finish", false, false, ProgressionStatus::Complete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flow f;
        f.load();
        f.startRace();
        f.run(2);
        auto end = [&f](bool crash) {
            crash ? f.ui().showGameOverUI(Strings::CRASH_REDCARS) : f.ui().ShowLevelCompleteUI();
        };
        end(c.crashFirst);
        f.run(30);
        end(c.crashSecond);
        // Long enough for a full crash sequence, whose last step comes at 2.3 seconds of game
        // time, so a wrongly accepted second end would have had time to report.
        f.runSeconds(5);
        EXPECT_EQ(f.ui().isPlayerCarCrashed, c.crashFirst);
        EXPECT_EQ(f.ui().isPlayerReachedFinishLine, !c.crashFirst);
        ASSERT_EQ(f.analytics.events.size(), 2u) << "one start, one end";
        EXPECT_EQ(f.analytics.events[1].status, c.reported);
    }
}

// The sound manager outlives the scenes, and so does its music: through the crash or the
// finish, the result screen and the load that RETRY or CONTINUE makes, the loop runs on and is
// heard at no lower a level than when the run ended.
TEST(RaceFlow, TheMusicPlaysOnThroughTheEndOfARunAndTheNextLoad) {
    constexpr int kLoadFrames = 90;
    for (const bool crash : {true, false}) {
        SCOPED_TRACE(crash ? "a crash, then RETRY" : "the finish, then CONTINUE");
        Flow f;
        // As the boot scene gives it the loop: made elsewhere, taken on its first frame.
        std::promise<SoundManager::Clip> loop;
        loop.set_value(std::make_shared<const engine::AudioClip>(engine::AudioClip::fromFloats(
            "Bg1", 1, std::vector<float>(60 * engine::AudioClip::kSampleRate, 0.25f))));
        f.e().createObject("SoundManager").addComponent<SoundManager>().Bg1Pending =
            loop.get_future().share();
        f.load();
        f.startRace();
        f.runSeconds(2.0);
        crash ? f.ui().showGameOverUI(Strings::CRASH_REDCARS) : f.ui().ShowLevelCompleteUI();
        const engine::AudioSource& music = *SoundManager::instance->musicAudio;
        const float atTheEnd = music.volume;
        ASSERT_GT(atTheEnd, 0.0f);
        double heardUpTo = music.time();
        const auto expectPlaysOn = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                f.run(1);
                ASSERT_GE(music.volume, atTheEnd) << "frame " << i;
                ASSERT_GT(music.time(), heardUpTo) << "frame " << i;
                heardUpTo = music.time();
            }
        };
        // Past the result screen's arrival, in game time at the race's slower scale.
        expectPlaysOn(static_cast<int>(2.0 * UiManager::kFinishScreenDelay / test::kFrame));
        f.ui().gameOverRestart(crash ? 0 : 1);
        expectPlaysOn(kLoadFrames);
    }
}

TEST(RaceFlow, TheCrashTipFollowsTheCause) {
    auto boundaries = std::make_shared<engine::Texture>(1, 1, "edges");
    auto redCars = std::make_shared<engine::Texture>(1, 1, "big cars");
    auto scene = std::make_shared<engine::Texture>(1, 1, "scene's own");
    // An unrecognised cause must leave the tip that the scene came with, neither clearing it nor
    // picking one of the two known tips.
    const std::pair<const char*, const engine::Texture*> cases[] = {
        {"Boundaries", boundaries.get()}, {"RedCars", redCars.get()}, {"Unknown", scene.get()}};
    for (const auto& [cause, tip] : cases) {
        SCOPED_TRACE(cause);
        Flow f;
        f.load([&](UiManager& ui) {
            f.screens(ui);
            ui.boundariesCrashTip = boundaries;
            ui.redCarCrashTip = redCars;
            // Has to follow screens(), which is what sets crashTip.
            ui.crashTip->setTexture(scene);
        });
        f.startRace();
        f.run(1);
        f.ui().showGameOverUI(cause);
        // Compared by address, since the textures are all 1x1. No frame is run first: the tip is
        // chosen in the call, although it becomes visible only later in the sequence.
        EXPECT_EQ(f.ui().crashTip->sprite.texture.get(), tip);
    }
}

TEST(RaceFlow, TheMissTimerTakesAHitEveryTwoSeconds) {
    struct Case {
        float timer;
        int hitsLeft;
        float timerAfter;
    };
    // At time scale 0 the frame adds nothing: the threshold itself is tested.
    const Case cases[] = {{1.99f, 3, 1.99f}, {2.0f, 2, 0.0f}, {2.5f, 2, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        Flow f;
        f.load();
        f.startRace();
        f.run(1);
        PlayerHitCounter::playerHitCountInstance->playerHitCounts = 3;
        f.e().time().timeScale = 0;
        UiManager::opponentMiss = true;
        UiManager::oppmissTime = c.timer;
        f.run(1);
        EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->playerHitCounts, c.hitsLeft);
        EXPECT_FLOAT_EQ(UiManager::oppmissTime, c.timerAfter);
    }
}

TEST(RaceFlow, WhileTheMissStaysSetAHitIsLostEveryTwoSecondsOfGameTimeAndNeverBelowZero) {
    Flow f;
    f.load();
    UiManager::opponentMiss = true;
    f.runSeconds(3);
    EXPECT_EQ(UiManager::oppmissTime, 0.0f) << "no timer before the race";
    f.startRace();
    f.run(1);
    PlayerHitCounter::playerHitCountInstance->playerHitCounts = 3;
    // runSeconds() counts unscaled time and the race runs at scale 0.8, hence the division: 4.1 /
    // 0.8 is 5.125 seconds. Hits fall at about 2 and 4 seconds, taking 3 down to 1. The extra 0.1
    // absorbs frame rounding, as each restart drops its overshoot.
    f.runSeconds(4.1 / 0.8);  // 4.1 s of game time
    EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->playerHitCounts, 1);
    // Eight more seconds are room for about four hits, but just one is left, so the counter must
    // stop at zero.
    f.runSeconds(8.0 / 0.8);
    EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->playerHitCounts, 0);
}

// Pushes the car toward -x through the pad for `seconds` of game time, as a finger would.
void pushLeft(Flow& f, double seconds) {
    engine::PointerEvent drag;
    drag.dragging = true;
    drag.delta = {-4.0f, 0.0f};
    const double end = f.e().time().time + seconds;
    // Stopping at the crash lets a caller read the time of the crash from the clock right after
    // the call.
    while (f.e().time().time < end && !f.ui().isPlayerCarCrashed) {
        // The drag goes in before the frame so that the frame acts on it. Without a fresh drag per
        // frame the car would merely rest against the side.
        Touchpad::instance->OnDrag(drag);
        f.run(1);
    }
}

TEST(RaceFlow, PushingAgainstASideForAFewSecondsCrashesTheRunAndABrushDoesNot) {
    Flow f;
    f.load([&](UiManager& ui) {
        f.screens(ui);
        ui.redFrame = &f.hidden("RedFrame");
        engine::GameObject& gauge = f.hidden("HealthImg");
        gauge.setActive(true);
        ui.healthImg = &gauge.addComponent<engine::Slider>();
        ui.healthImg->setMaxValue(100);
    });
    f.startRace();
    f.run(1);
    // Six pushes add up to 9 seconds, yet the boundary timer returns to rest between them, so
    // separate contacts must not accumulate into a crash.
    for (int i = 0; i < 6; ++i) {
        pushLeft(f, 1.5);  // the car reaches the side in about 1 s
        EXPECT_LT(f.player().crashTimerAfterHittingBoundaries, PlayerController::kBoundaryTimerRest)
            << "a contact";
        f.player().xPos = 0.2f;  // back inside
        f.run(20);
        EXPECT_FLOAT_EQ(f.player().crashTimerAfterHittingBoundaries,
                        PlayerController::kBoundaryTimerRest);
    }
    EXPECT_FALSE(f.ui().isPlayerCarCrashed) << "brushes of a second each";

    pushLeft(f, 0.8);  // to the side
    // Taken once the car has been brought to the side, so the approach is left out of the measured
    // time.
    const double start = f.e().time().time;
    // Eight seconds is an upper bound; the push ends early at the crash, which is expected between
    // 4.0 and 5.5 seconds.
    pushLeft(f, 8.0);
    EXPECT_TRUE(f.ui().isPlayerCarCrashed);
    const double pushed = f.e().time().time - start;
    EXPECT_GT(pushed, 4.0);
    EXPECT_LT(pushed, 5.5);
    EXPECT_LT(f.ui().healthImg->value(), 1.0f) << "the gauge ran down with the timer";
}

TEST(RaceFlow, ACarLeftRestingAgainstASideDoesNotCrash) {
    Flow f;
    f.load();
    f.startRace();
    f.run(1);
    pushLeft(f, 1.0);
    // At the race's 0.8 scale this is 8 seconds of game time, longer than an unbroken push needs
    // to crash. Contact without steering input must not run the timer out.
    f.runSeconds(10);
    EXPECT_FALSE(f.ui().isPlayerCarCrashed);
}

TEST(RaceFlow, RetryKeepsTheLevelContinueAndSkipAdvanceIt) {
    struct Case {
        const char* name;
        std::function<void(UiManager&)> leave;
        int level;
    };
    // gameOverRestart() takes 0 to repeat the level and 1 to advance. Starting from stored level
    // 1, a retry reports Start_Level_2 again and the other two report Start_Level_3.
    const Case cases[] = {
        {"retry", [](UiManager& ui) { ui.gameOverRestart(0); }, 1},
        {"continue", [](UiManager& ui) { ui.gameOverRestart(1); }, 2},
        {"skip, off the phone", [](UiManager& ui) { ui.skipLevelClicked(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flow f;
        f.prefs().setInt(Strings::LEVELNUMBER_KEY, 1);
        f.load();
        ASSERT_EQ(f.level(), 1);
        c.leave(f.ui());
        f.run(3);
        EXPECT_EQ(f.analytics.events.size(), 2u) << "the gameplay scene was loaded again";
        EXPECT_EQ(f.level(), c.level);
        EXPECT_EQ(f.prefs().getInt(Strings::LEVELNUMBER_KEY, 0), c.level);
        // The skip grants its reward through this status, which must be used up, or a later frame
        // could grant it again.
        EXPECT_EQ(KivoBridge::rewardVideoStatus, RewardVideoStatus::none);
        EXPECT_EQ(f.analytics.events.back().name, "Start_Level_" + std::to_string(c.level + 1));
    }
}

TEST(RaceFlow, AVideoStatusOtherThanGiveRewardChangesNothing) {
    Flow f;
    f.load();
    for (RewardVideoStatus s :
         {RewardVideoStatus::none, RewardVideoStatus::completeWatched,
          RewardVideoStatus::inCompleteWatched, RewardVideoStatus::dontGiveReward}) {
        KivoBridge::rewardVideoStatus = s;
        f.run(2);
        EXPECT_EQ(KivoBridge::rewardVideoStatus, s);
    }
    // The status is static, so it is put back for the tests that follow.
    KivoBridge::rewardVideoStatus = RewardVideoStatus::none;
    EXPECT_EQ(f.level(), 0);
    EXPECT_EQ(f.analytics.events.size(), 1u) << "no reload";
}

TEST(RaceFlow, BonusesStopAtTheLargestScore) {
    struct Case {
        const char* name;
        int total;
        int vehicle;
        std::function<void(Flow&)> end;
    };
    // The first two totals are 3 short of the limit, so a bonus above 3 must stop at INT_MAX. In
    // the third, price minus total does not fit in an int, so the top-up itself has to be capped.
    const Case cases[] = {
        {"level-end bonus on an unlock level", INT_MAX - 3, 0,
         [](Flow& f) {
             f.ui().ShowLevelCompleteUI();
             f.runSeconds(4);
         }},
        {"reward bonus of a skip", INT_MAX - 3, 0,
         [](Flow& f) {
             f.ui().skipLevelClicked();
             f.run(3);
         }},
        {"the top-up to a price far above a crafted total", INT_MIN, 0,
         [](Flow& f) {
             f.ui().ShowLevelCompleteUI();
             f.runSeconds(4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flow f;
        f.prefs().setInt(Strings::LEVELNUMBER_KEY, 2);  // shown level 3 pays the bonus
        f.prefs().setInt("totalScore", c.total);
        f.prefs().setInt("playerCarNumber", c.vehicle);
        f.load();
        f.startRace();
        f.run(1);
        c.end(f);
        const int stored = f.prefs().getInt("totalScore", 0);
        // A top-up capped at INT_MAX lifts INT_MIN to exactly -1, which is why the lower bound for
        // the negative total is -1 and not a price.
        EXPECT_GE(stored, c.total >= 0 ? INT_MAX - 3 : -1)
            << "never wraps below the total it started from";
        if (c.total > 0) {
            EXPECT_EQ(stored, INT_MAX);
        }
    }
}

TEST(RaceFlow, TheHelpSwitchTogglesTheStoredValue) {
    Flow f;
    auto on = std::make_shared<engine::Texture>(1, 1, "on");
    auto off = std::make_shared<engine::Texture>(1, 1, "off");
    f.load([&](UiManager& ui) {
        ui.showHelpImg = &f.image("HelpSwitch");
        ui.helpOn = on;
        ui.helpOff = off;
    });
    EXPECT_FALSE(f.prefs().hasKey("showHelpImg"));
    // The stored value is inverted: 0 means help on and 1 means help off, so the first click
    // stores 1 and shows the off picture.
    EXPECT_EQ(f.ui().helpStats, 0) << "a missing key is help on";
    const std::pair<int, const std::shared_ptr<engine::Texture>*> steps[] = {
        {1, &off}, {0, &on}, {1, &off}};
    for (const auto& [stored, face] : steps) {
        f.ui().ShowHelpClicked();
        // The default of -1 differs from both valid values, so a click that stored nothing would
        // fail here.
        EXPECT_EQ(f.prefs().getInt("showHelpImg", -1), stored);
        EXPECT_EQ(f.ui().helpStats, stored);
        EXPECT_EQ(f.ui().showHelpImg->sprite.texture, *face);
    }
}

TEST(RaceFlow, TheSettingsControlTogglesThePanel) {
    Flow f;
    f.load([&](UiManager& ui) { ui.settingsPanel = &f.hidden("Settings"); });
    EXPECT_FALSE(f.shown(f.ui().settingsPanel));
    f.ui().settingsButtonClicked();
    EXPECT_TRUE(f.shown(f.ui().settingsPanel));
    f.ui().settingsButtonClicked();
    EXPECT_FALSE(f.shown(f.ui().settingsPanel));
    // Opens the panel again, so that hideSettingsPanel() is tested on a visible panel.
    f.ui().settingsButtonClicked();
    f.ui().hideSettingsPanel();
    EXPECT_FALSE(f.shown(f.ui().settingsPanel));
}

TEST(RaceFlow, TheAverageRatingPictureStaysInsideThePictures) {
    struct Case {
        const char* name;
        int sum;
        int count;
        int pictures;
        int shown;  // -1: nothing shown
    };
    // The index is sum / count, kept within the pictures: 5 / 2 gives 2, INT_MAX / 1 is held to
    // the last index 2, and -7 / 1 is raised to 0. A zero count must not be divided by.
    const Case cases[] = {
        {"no rated runs", 0, 0, 3, 0},
        {"sum over count, truncated", 5, 2, 3, 2},
        {"a crafted sum far past the end", INT_MAX, 1, 3, 2},
        {"a crafted negative sum", -7, 1, 3, 0},
        {"a crafted negative count", 4, -1, 3, 0},
        {"no pictures", 1, 1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flow f;
        f.prefs().setInt("overallScoreForStats", c.sum);
        f.prefs().setInt("totalNumOfPlay", c.count);
        std::vector<std::shared_ptr<const engine::Texture>> pictures;
        for (int i = 0; i < c.pictures; ++i)
            pictures.push_back(std::make_shared<engine::Texture>(1, 1));
        f.load([&](UiManager& ui) {
            // The pictures are set before the first frame, so that they are in place when the flow
            // starts and chooses one.
            EmojiManager::emojiManagerInstance->onHitEmojiTexture = pictures;
            ui.overallstats_1 = &f.image("OverallStats");
            // Made visible first, so in the case without pictures an inactive object shows that
            // the flow hid it.
            ui.overallstats_1->gameObject().setActive(true);
        });
        const engine::Image& shown = *f.ui().overallstats_1;
        if (c.shown < 0) {
            EXPECT_FALSE(shown.gameObject().activeSelf());
        } else {
            EXPECT_TRUE(shown.gameObject().activeSelf());
            EXPECT_EQ(shown.sprite.texture, pictures[c.shown]);
        }
    }
}

// A crash ends the run with a streak on, the look raised, the camera pulled back and the
// forbidden car sitting on the player's; back on the start screen, the next start must begin a
// race as a fresh load would.
TEST(RaceFlow, AReturnToTheStartScreenAfterACrashStartsTheNextRaceAfresh) {
    Flow f({.poolSize = 2, .trafficTypes = {2}});  // forbidden to the first vehicle
    f.load([](UiManager&) {});                     // the scene's own screens
    f.runSeconds(0.5);                             // the look's first record is in place
    const engine::Vec3 cameraRest = f.lens().transform().localPosition;
    f.startRace();
    f.run(2);
    for (int i = 0; i < 4; ++i)
        PlayerHitCounter::playerHitCountInstance->SetPlayerHittingCounts(true);
    const FeverModeRef& look = *FeverModeRef::instance;
    ASSERT_TRUE(look.rainEffect->enabled()) << "a streak of 4 brings the rain";
    f.touch(0);
    ASSERT_TRUE(f.ui().isPlayerCarCrashed);
    UiManager::opponentMiss = true;  // a car got past meanwhile
    f.gameSecondsUntil([&] { return f.shown(f.ui().gameOverUI); });
    f.ui().GoBackToMainScreen();
    f.run(2);

    EXPECT_FALSE(look.rainEffect->enabled()) << "the look is back at its first record";
    EXPECT_FALSE(f.shown(f.ui().stats)) << "no rating before the next run's first hit";
    EXPECT_FLOAT_EQ(look.speedParticle->emission.rateOverTime,
                    FeverModeValues::instance->values[0].rateovertime_ps2);
    EXPECT_EQ(f.lens().transform().localPosition, cameraRest) << "the camera is back";
    EXPECT_EQ(f.opponent(0).transform().position().z, OpponentController::kParkedZ)
        << "no car is left where the player's waits";
    EXPECT_FALSE(UiManager::opponentMiss);
    PlayerHitCounter::playerHitCountInstance->playerHitCounts = 2;
    UiManager::opponentMiss = true;
    f.runSeconds(3);
    EXPECT_EQ(f.streak(), 2) << "no miss timer runs on the start screen";
    EXPECT_EQ(UiManager::oppmissTime, 0.0f);
    UiManager::opponentMiss = false;

    f.startRace();
    f.run(2);
    EXPECT_FALSE(f.ui().isPlayerCarCrashed);
    f.touch(1);
    EXPECT_TRUE(f.ui().isPlayerCarCrashed) << "a forbidden car ends the next run too";
    f.gameSecondsUntil([&] { return f.shown(f.ui().gameStatusUI); });
    EXPECT_EQ(f.prefs().getInt("totalNumOfPlay", 0), 2);
    EXPECT_EQ(f.prefs().getInt("overallScoreForStats", 0), 3)
        << "the first run rated by its streak of 4, the second, with no hit, by none";
}

// A purchase builds the new car where the old one waited, beside the car it crashed into.
TEST(RaceFlow, ABuyOnTheStartScreenAfterACrashRamsNothing) {
    Flow f({.poolSize = 1, .trafficTypes = {2}});
    f.prefs().setInt("totalScore", 5000);
    f.load();
    f.startRace();
    f.run(2);
    const engine::Vec3 p = f.car().transform().position();
    f.player().xPos = 0;
    f.car().transform().setPosition({PlayerController::kSpawnPosition.x, p.y, p.z});
    f.touch(0);
    ASSERT_TRUE(f.ui().isPlayerCarCrashed);
    f.gameSecondsUntil([&] { return f.shown(f.ui().gameOverUI); });
    f.ui().GoBackToMainScreen();
    SelectPlayerCar::instance->SelectPlayerCarBtn(Strings::SELECT_PLAYER_CAR_BTN_RIGHT);
    ASSERT_EQ(SelectPlayerCar::playerCarNumber, 1);
    ASSERT_TRUE(f.traffic().opponents[0]->isHittable) << "the bigger car may ram it now";
    f.run(10);
    EXPECT_EQ(PlayerHitCounter::playerHitCountInstance->totalHitCounts, 0);
    EXPECT_EQ(ScoreManager::instance->totalScore, 5000 - 750);
}

TEST(RaceFlow, TheMissTimerStopsWhenTheRunEnds) {
    const std::pair<const char*, std::function<void(UiManager&)>> ends[] = {
        {"a crash", [](UiManager& ui) { ui.showGameOverUI(Strings::CRASH_REDCARS); }},
        {"the finish", [](UiManager& ui) { ui.ShowLevelCompleteUI(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        Flow f;
        f.load();
        f.startRace();
        f.run(1);
        PlayerHitCounter::playerHitCountInstance->playerHitCounts = 3;
        end(f.ui());
        UiManager::opponentMiss = true;
        f.runSeconds(6);
        EXPECT_EQ(f.streak(), 3);
    }
}

TEST(RaceFlow, ThePraiseOfEveryThirdHitFlashesTheCamerasBlast) {
    Flow f({.poolSize = 3});
    f.load();
    f.startRace();
    f.run(2);
    const engine::GameObject& blast = *CameraShake::instance->perfectBlast;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(blast.activeSelf()) << "before hit " << i + 1;
        f.touch(i, {1.5f, 0.4f, 1.0f});
    }
    EXPECT_TRUE(f.ui().perfectText->gameObject().activeSelf());
    EXPECT_TRUE(blast.activeSelf());
    EXPECT_NEAR(f.gameSecondsUntil([&] { return !blast.activeSelf(); }), CameraShake::kBlastSeconds,
                0.1);
}

TEST(RaceFlow, PushingAgainstASideShakesTheCameraLightlyAfterEachRedFlash) {
    Flow f;
    f.load();
    f.startRace();
    f.run(1);
    const CameraShake& camera = *CameraShake::instance;
    engine::PointerEvent drag;
    drag.dragging = true;
    drag.delta = {-4.0f, 0.0f};
    int shakenInside = 0;
    int shakenAtTheSide = 0;
    for (int frame = 0; frame < 90; ++frame) {
        const bool atTheSide =
            f.player().crashTimerAfterHittingBoundaries < PlayerController::kBoundaryTimerRest;
        Touchpad::instance->OnDrag(drag);
        f.run(1);
        if (!camera.isShaking()) continue;
        EXPECT_EQ(camera.amount(), CameraShake::kBoundaryShakeAmount);
        ++(atTheSide ? shakenAtTheSide : shakenInside);
    }
    EXPECT_EQ(shakenInside, 0);
    EXPECT_GT(shakenAtTheSide, 0);
}

// Wrecks of cars struck just before the crash shake the camera while the crash pulls it back.
TEST(RaceFlow, TheCrashPullBackRunsItsWholeWayThroughTheShakesOfWrecks) {
    Flow f({.poolSize = 1});
    f.load();
    f.startRace();
    f.run(2);
    f.touch(0, {1.5f, 0.4f, 1.0f});
    const RollOn& struck = *f.opponent(0).getComponent<RollOn>();
    ASSERT_TRUE(struck.rollFlag);
    const float from = f.lens().transform().position().z;
    f.ui().showGameOverUI(Strings::CRASH_REDCARS);
    float farthest = from;
    const double start = f.e().time().time;
    while (f.e().time().time - start < UiManager::kCrashCameraSeconds + 0.5) {
        f.run(1);
        farthest = std::max(farthest, f.lens().transform().position().z);
    }
    EXPECT_FALSE(struck.rollFlag) << "the car wrecked meanwhile";
    EXPECT_NEAR(farthest - from, UiManager::kCrashCameraTravel, 1e-3f);
}

// The start keys and the pad's A press the start control as a finger would.
TEST(RaceFlow, ThePrimaryActionStartsTheRaceOnlyWithNothingOverTheStartScreen) {
    struct Case {
        const char* name;
        std::function<void(Flow&)> cover;
        bool starts;
    };
    const Case cases[] = {
        {"nothing over it", [](Flow&) {}, true},
        {"the settings open", [](Flow& f) { f.ui().settingsButtonClicked(); }, false},
        {"a panel over every other, as a video's",
         [](Flow& f) {
             engine::GameObject& top = content::ui::canvas(f.e(), "Cover", 1000);
             content::ui::image(content::ui::fill(f.e(), "Veil", top), content::ui::kInk);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flow f;
        f.load([](UiManager&) {});  // the scene's own screens
        c.cover(f);
        f.run(1);
        auto& actions = f.e().system<engine::GameActions>();
        actions.set(engine::GameAction::Primary, true);
        f.run(1);
        actions.set(engine::GameAction::Primary, false);
        f.run(1);
        EXPECT_EQ(GameManager::instance->isRaceStarted, c.starts);
        EXPECT_EQ(f.shown(f.ui().startUI), !c.starts);
    }
}

// The game's own scenes from the boot scene on, with their sounds, listening to the effects.
struct Game {
    engine::Engine e{{.seed = 1, .dataDir = {}, .physicsStep = kPhysicsStepSeconds}};
    std::vector<std::string> heard;
    Game() {
        content::registerScenes(e.scenes());
        e.system<engine::Audio>().addOneShotListener(
            [this](const engine::AudioClip& clip) { heard.push_back(clip.name()); });
        e.scenes().load(0);
        e.applySceneRequests();
        test::runFor(e, 1.5);
    }
    int timesHeard(const char* clip) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), clip));
    }
};

TEST(RaceFlow, APurchaseAndTheCrashScreenEachSoundTheirOwnEffect) {
    Game g;
    ScoreManager::instance->totalScore = 5000;
    SelectPlayerCar::instance->SelectPlayerCarBtn(Strings::SELECT_PLAYER_CAR_BTN_RIGHT);
    test::runFor(g.e, 0.1);
    EXPECT_EQ(g.timesHeard("Fx_Purchase"), 1);
    UiManager& flow = *UiManager::instance.get();
    flow.startButtonPressed();
    test::runFor(g.e, 1.5);
    flow.showGameOverUI(Strings::CRASH_BOUNDARIES);
    test::runFor(g.e, 0.9 / Touchpad::instance->timeScaleValue);
    EXPECT_EQ(g.timesHeard("Fx_Fail"), 0) << "the crash screen comes up a second on";
    test::runFor(g.e, 0.2 / Touchpad::instance->timeScaleValue);
    EXPECT_EQ(g.timesHeard("Fx_Fail"), 1);
    EXPECT_EQ(g.timesHeard("Fx_Purchase"), 1);
}

}  // namespace
