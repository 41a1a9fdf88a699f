// The rewarded video on the phone's path: the bridge, the handler's status machine over the
// advertising service's notifications, its load timer, the skip control against the simulated
// service, one handler across reloads, and the ad identifiers in the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "FrameClock.h"
#include "RaceFixture.h"
#include "app/Settings.h"
#include "content/SceneList.h"
#include "content/scenes/GameOptions.h"
#include "engine/GameActions.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiSystem.h"
#include "flow/LandscapeRawImage.h"
#include "flow/PortraitRawImage.h"
#include "flow/SoundManager.h"
#include "platform/KivoBridge.h"
#include "platform/RewardAdsHandler.h"
#include "platform/SimulatedAdService.h"
#include "race/GameManager.h"
#include "race/ScoreManager.h"
#include "race/Strings.h"

namespace {

using platform::AdService;
using platform::SimulatedAdService;
using Status = RewardVideoStatus;
using Notification = engine::Event AdService::RewardedVideo::*;

// The process-wide values the phone's path changes, put back after every test.
struct PhoneState {
    // A failure chance of zero and equal load bounds make each load succeed after one second, so
    // tests can count on that time. The values are in place before the scene builds its handler,
    // since the users of this type create it ahead of loading the scene. The engine must outlive
    // this object, because ads refers to a system inside it.
    explicit PhoneState(engine::Engine& e) : ads(e.system<SimulatedAdService>()) {
        ads.failureChance = 0.0f;
        ads.loadSecondsMin = ads.loadSecondsMax = 1.0f;
        AdService::install(&ads);
        KivoBridge::isMobilePlatform = true;
        KivoBridge::rewardVideoStatus = Status::none;
    }
    // The installed service belongs to the engine, so the pointer to it is withdrawn here, while
    // that engine still exists. The bridge's values are static and would otherwise carry over into
    // the next test.
    ~PhoneState() {
        AdService::install(nullptr);
        KivoBridge::isMobilePlatform = false;
        KivoBridge::rewardVideoStatus = Status::none;
    }
    SimulatedAdService& ads;
};

// A scene of its own with the bridge and the handler, on the fixed frame clock.
class AdsRig {
public:
    // load(0) only requests the scene, and applySceneRequests builds it at once, so both objects
    // exist when the constructor returns. The handler's start, with its first load, still waits
    // for the first frame, which is why tests call frame() before they look at the service.
    AdsRig() : engine_(engine::Engine::Config{}), phone(engine_) {
        engine_.scenes().add("Ads", [](engine::Engine& e) {
            e.createObject("KivoBridge").addComponent<KivoBridge>();
            e.createObject("RewardAdsHandler").addComponent<RewardAdsHandler>();
        });
        engine_.scenes().load(0);
        engine_.applySceneRequests();
    }
    engine::Engine& e() { return engine_; }
    SimulatedAdService& ads() { return phone.ads; }
    void frame() { engine_.runFrame(test::kFrameSeconds); }
    void run(double seconds) { test::runFor(engine_, seconds); }
    // Raises the event directly through the member pointer, without going through a load or a
    // showing. This lets a test send any order of notifications, such as a reward after the close.
    void notify(Notification n) { (ads().rewardBasedVideo().*n).raise(); }

private:
    // Must stay declared before phone. Members are built in declaration order and destroyed in
    // reverse, so phone finds a finished engine when it is built and takes the service down before
    // the engine goes.
    engine::Engine engine_;

public:
    PhoneState phone;
};

constexpr Notification kLoaded = &AdService::RewardedVideo::OnAdLoaded;
constexpr Notification kFailed = &AdService::RewardedVideo::OnAdFailedToLoad;
constexpr Notification kOpened = &AdService::RewardedVideo::OnAdOpening;
constexpr Notification kStarted = &AdService::RewardedVideo::OnAdStarted;
constexpr Notification kRewarded = &AdService::RewardedVideo::OnAdRewarded;
constexpr Notification kClosed = &AdService::RewardedVideo::OnAdClosed;
constexpr Notification kLeft = &AdService::RewardedVideo::OnAdLeavingApplication;

// Each row gets a rig of its own, sets a starting status, sends the notifications in order and
// checks the final status and the number of close events. The reward alone pays nothing: it marks
// the video as completely watched, and the close that follows turns this into giveReward.
TEST(RewardedVideo, TheStatusFollowsTheNotifications) {
    struct Case {
        const char* name;
        Status from;
        std::vector<Notification> notifications;
        Status to;
        int closedEvents;
    };
    // For the reward after the close, the opening gives none, the close finds no completed video
    // and refuses, and the late reward then leaves completeWatched. No second close comes to turn
    // that into a payment, and the next row shows the following opening clearing it.
    const Case cases[] = {
        {"watched to the end",
         Status::none,
         {kOpened, kStarted, kRewarded, kClosed},
         Status::giveReward,
         1},
        {"closed early", Status::none, {kOpened, kStarted, kClosed}, Status::dontGiveReward, 1},
        {"a reward after the close is not paid",
         Status::none,
         {kOpened, kClosed, kRewarded},
         Status::completeWatched,
         1},
        {"a late reward is forgotten at the next opening",
         Status::completeWatched,
         {kOpened},
         Status::none,
         0},
        {"an opening clears an untaken reward", Status::giveReward, {kOpened}, Status::none, 0},
        {"an opening clears a refusal", Status::dontGiveReward, {kOpened}, Status::none, 0},
        // The second close of the service must not take back a reward the player earned.
        {"a second close keeps the reward",
         Status::none,
         {kRewarded, kClosed, kClosed},
         Status::giveReward,
         2},
        {"a close after a refusal", Status::dontGiveReward, {kClosed}, Status::dontGiveReward, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRig rig;
        // The handler gets its first frame before the starting status is written, so only the
        // notifications stand between c.from and the check.
        rig.frame();
        int closed = 0;
        // The event is static and outlives the rig, while the listener refers to the local
        // counter. It must be removed within this pass, or a later close would write to a variable
        // that is gone.
        const engine::Event::Id listener =
            RewardAdsHandler::OnRewardVideoClosed.add([&] { ++closed; });
        KivoBridge::rewardVideoStatus = c.from;
        for (Notification n : c.notifications) rig.notify(n);
        RewardAdsHandler::OnRewardVideoClosed.remove(listener);
        EXPECT_EQ(KivoBridge::rewardVideoStatus, c.to);
        EXPECT_EQ(closed, c.closedEvents);
    }
}

TEST(RewardedVideo, LoadsStartsAndLeavingChangeNoStatus) {
    // Starting from every status matters: a notification that wrongly reset the status to none
    // would go unnoticed from none, but shows from the other four.
    for (Status from : {Status::none, Status::completeWatched, Status::inCompleteWatched,
                        Status::giveReward, Status::dontGiveReward}) {
        AdsRig rig;
        rig.frame();
        KivoBridge::rewardVideoStatus = from;
        for (Notification n : {kLoaded, kFailed, kStarted, kLeft}) rig.notify(n);
        EXPECT_EQ(KivoBridge::rewardVideoStatus, from);
    }
}

TEST(RewardedVideo, TheHandlerStartsTheServiceAndShowsOnlyALoadedVideo) {
    AdsRig rig;
    rig.frame();
    EXPECT_EQ(rig.ads().appId(), RewardAdsHandler::kDefaultAdId);
    EXPECT_EQ(rig.ads().lastAdUnitId(), RewardAdsHandler::kDefaultRewardVideoId);
    EXPECT_EQ(rig.ads().loadsStarted(), 1) << "a load at start";
    // A refusal serves as a marker here. An opening would clear it to none, so its survival shows
    // that no video opened, and its change to none at the end shows that one did.
    KivoBridge::rewardVideoStatus = Status::dontGiveReward;
    // Two presses while the video is still loading: nothing shows, nothing changes.
    for (int press = 0; press < 2; ++press) {
        rig.run(0.4);
        KivoBridge::LaunchRewardVideoAd();
        rig.frame();
        EXPECT_FALSE(rig.ads().showing());
        EXPECT_EQ(KivoBridge::rewardVideoStatus, Status::dontGiveReward);
    }
    // The early presses must not start loads of their own; the count still holds just the one from
    // the start.
    EXPECT_EQ(rig.ads().loadsStarted(), 1);
    rig.run(0.3);
    ASSERT_TRUE(rig.ads().rewardBasedVideo().isLoaded());
    KivoBridge::LaunchRewardVideoAd();
    rig.frame();
    EXPECT_TRUE(rig.ads().showing());
    EXPECT_EQ(KivoBridge::rewardVideoStatus, Status::none) << "the video opened";
}

TEST(RewardedVideo, ALoadIsAskedForInTheFirstFrameMoreThanFiveGameSecondsOnAndNotWhileLoaded) {
    // The half-speed pass tells game time from real time: five game seconds then take ten real
    // ones, so a timer on real time would ask too soon and fail the lower bound.
    for (const float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        AdsRig rig;
        rig.ads().failureChance = 1.0f;  // every load fails, so the timer keeps asking
        // A load this short has failed long before the next attempt is due, so the five-second
        // wait alone sets the pace.
        rig.ads().loadSecondsMin = rig.ads().loadSecondsMax = 0.1f;
        rig.e().time().timeScale = timeScale;
        rig.frame();
        ASSERT_EQ(rig.ads().loadsStarted(), 1);
        // Game time since the last attempt, counted the way the frames hand it out: the start's
        // load comes before its frame's step, a retry after it.
        float since = rig.e().time().deltaTime;
        for (int attempt = 2; attempt <= 3; ++attempt, since = 0.0f) {
            // The bound of 20 game seconds ends the loop if no further load is ever asked for; the
            // upper check below then fails instead of the test hanging.
            while (rig.ads().loadsStarted() < attempt && since < 20.0f) {
                rig.frame();
                since += rig.e().time().deltaTime;
            }
            EXPECT_GT(since, 5.0f);
            // Taking off the last step gives the time one frame earlier, which must not yet be
            // past five. With steps of 0.02, for example, a load at 5.02 passes, while one at 5.04
            // fails because 5.02 was already late enough.
            EXPECT_LE(since - rig.e().time().deltaTime, 5.0f) << "the first such frame";
        }
    }
    // With the usual settings of the rig the first load succeeds after a second. Thirty seconds
    // would leave room for several more attempts if the timer kept asking.
    AdsRig loaded;
    loaded.run(30.0);
    EXPECT_TRUE(loaded.ads().rewardBasedVideo().isLoaded());
    EXPECT_EQ(loaded.ads().loadsStarted(), 1) << "no load over a loaded video";
}

// Uses the service alone, without PhoneState or a handler. The default failure chance and load
// times therefore stay in force, and the loads come from the loop below and not from a timer.
TEST(RewardedVideo, ServiceLoadsFailSometimesTheSameWayForTheSameSeed) {
    // Every attempt of a long run, failed or not, for two seeds; the default failure chance.
    auto outcomes = [](std::uint64_t seed) {
        engine::Engine::Config config;
        config.seed = seed;
        engine::Engine e(config);
        SimulatedAdService& ads = e.system<SimulatedAdService>();
        ads.initialize("app");
        std::vector<bool> loaded;
        ads.rewardBasedVideo().OnAdLoaded.add([&] { loaded.push_back(true); });
        ads.rewardBasedVideo().OnAdFailedToLoad.add([&] { loaded.push_back(false); });
        for (int i = 0; i < 40; ++i) {
            ads.rewardBasedVideo().load({}, "unit");
            // Waits just past the longest possible load, so each pass ends with exactly one
            // outcome. The check for 40 entries relies on this.
            test::runFor(e, SimulatedAdService::kLoadSecondsMax + 0.1);
            if (ads.rewardBasedVideo().isLoaded()) {
                // A loaded video is shown and closed to use it up, so that the next pass asks for
                // a fresh load. The extra frame lets the service settle after the close.
                ads.rewardBasedVideo().show();
                ads.closeVideo();
                e.runFrame(test::kFrameSeconds);
            }
        }
        return loaded;
    };
    const std::vector<bool> first = outcomes(3);
    EXPECT_EQ(first.size(), 40u);
    // A second engine with the same seed must repeat the whole sequence, not just the same number
    // of failures.
    EXPECT_EQ(outcomes(3), first);
    const auto failures = std::count(first.begin(), first.end(), false);
    // The two bounds allow 3 to 19 failures in 40 loads. The seed is fixed, so the count does not
    // vary from run to run.
    EXPECT_GT(failures, 2);
    EXPECT_LT(failures, 20);
}

// The skip control on the phone's path in the game's own gameplay scene.
struct PhoneRace : test::RaceFixture {
    // The fixture base is built first, so e() is ready here, and it is destroyed last, after phone
    // has withdrawn the service. The phone's path is thus chosen before the test calls boot().
    PhoneRace() : phone(e()) {}
    PhoneState phone;
    int level() const { return LevelManager::levelManagerInstance->currentLevelNumber; }
    int score() { return prefs().getInt(ScoreManager::kTotalScoreKey, 0); }
};

TEST(RewardedVideo, AVideoWatchedToTheEndPaysTheBonusAndSkipsTheLevel) {
    PhoneRace f;
    // Levels count from zero, so 2 is the third. It is saved before boot() so that the scene comes
    // up on that level.
    f.prefs().setInt(Strings::LEVELNUMBER_KEY, 2);  // the third level pays the unlock bonus
    f.boot();
    // Longer than the one-second load, so the skip button finds a video ready to show.
    f.runSeconds(1.5);
    ASSERT_TRUE(f.phone.ads.rewardBasedVideo().isLoaded());
    UiManager::instance->skipLevelClicked();
    f.run(1);
    ASSERT_TRUE(f.phone.ads.showing());
    EXPECT_EQ(f.level(), 2) << "the level waits for the video";
    // Stops about half a second before the video ends, where nothing may be paid yet. The next
    // second carries the race past the end, the close and the taking of the reward.
    f.runSeconds(SimulatedAdService::kVideoSeconds - 0.5);
    EXPECT_EQ(KivoBridge::rewardVideoStatus, Status::none);
    f.runSeconds(1.0);
    EXPECT_FALSE(f.phone.ads.showing());
    EXPECT_EQ(f.level(), 3);
    EXPECT_EQ(f.prefs().getInt(Strings::LEVELNUMBER_KEY, 0), 3);
    EXPECT_GT(f.score(), 0) << "the unlock bonus";
    EXPECT_EQ(KivoBridge::rewardVideoStatus, Status::none) << "the reward was taken";
}

TEST(RewardedVideo, AVideoClosedEarlyGivesNoBonusAndNoSkip) {
    PhoneRace f;
    f.prefs().setInt(Strings::LEVELNUMBER_KEY, 2);
    f.boot();
    f.runSeconds(1.5);
    // Kept only to compare addresses later: a reload of the scene would bring a new UiManager.
    const UiManager* flow = UiManager::instance.get();
    UiManager::instance->skipLevelClicked();
    f.runSeconds(4.0);
    ASSERT_TRUE(f.phone.ads.showing());
    f.phone.ads.closeVideo();
    // Runs for a full video length after the close, so that a reward still due from the closed
    // video would have time to arrive and show up below.
    f.runSeconds(SimulatedAdService::kVideoSeconds);
    EXPECT_EQ(KivoBridge::rewardVideoStatus, Status::dontGiveReward);
    EXPECT_EQ(UiManager::instance.get(), flow) << "the scene was not loaded again";
    EXPECT_EQ(f.level(), 2);
    EXPECT_EQ(f.score(), 0);
}

// The game's own scenes from the boot scene on, on the phone's path, in a data folder of its own.
struct GameOnThePhone {
    GameOnThePhone() : engine(config()), phone(engine) {
        content::registerScenes(engine.scenes());
        engine.scenes().load(0);
        engine.applySceneRequests();
    }
    engine::Engine::Config config() const {
        engine::Engine::Config c;
        c.dataDir = dir.path();
        return c;
    }
    // Declared first because config() reads its path while engine is being built. Being destroyed
    // last, the folder also outlasts the engine that uses it.
    test::TempDir dir;
    engine::Engine engine;
    PhoneState phone;
};

TEST(RewardedVideo, ReloadingTheGameplaySceneKeepsOneHandlerAndOneSubscription) {
    GameOnThePhone game;
    engine::Engine& e = game.engine;
    PhoneState& phone = game.phone;
    // The game starts in its boot scene, so frames run until the gameplay scene has made its
    // UiManager, with ten as the limit.
    for (int i = 0; i < 10 && !UiManager::instance; ++i) e.runFrame(test::kFrameSeconds);
    const RewardAdsHandler* first = RewardAdsHandler::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(phone.ads.appId(), content::gameOptions().adAppId);
    // The sizes before the first reload are the baseline. A handler that subscribed again on each
    // reload would raise them by one each time, and one press would then be answered more than
    // once.
    const std::size_t requestHandlers = KivoBridge::OnLaunchRewardVideoAd.size();
    const std::size_t openingHandlers = phone.ads.rewardBasedVideo().OnAdOpening.size();
    for (int reload = 0; reload < 3; ++reload) {
        UiManager::instance->gameOverRestart(0);
        test::runFor(e, 0.2);
        // Destroyed objects can still be in the engine's list, so they are skipped. What counts is
        // one live handler, and the address check after it shows that this is the first one and
        // not a replacement.
        int handlers = 0;
        for (const auto& o : e.objects())
            if (!o->isDestroyed() && o->getComponent<RewardAdsHandler>()) ++handlers;
        EXPECT_EQ(handlers, 1);
        EXPECT_EQ(RewardAdsHandler::instance.get(), first);
        EXPECT_EQ(KivoBridge::OnLaunchRewardVideoAd.size(), requestHandlers);
        EXPECT_EQ(phone.ads.rewardBasedVideo().OnAdOpening.size(), openingHandlers);
    }
    EXPECT_EQ(requestHandlers, 2u) << "the empty handler and the handler's";
}

// The advert has its own sound: the music fades out while it plays, the loop running on under
// it, and comes back to its level once it is closed.
TEST(RewardedVideo, TheMusicFadesOutUnderTheVideoAndBackAfterWhileItsLoopRunsOn) {
    constexpr int kFadeFrames = 70;  // 0.65 in steps of 0.01 a frame, and some
    GameOnThePhone game;
    engine::Engine& e = game.engine;
    PhoneState& phone = game.phone;
    test::runFor(e, 1.5);
    ASSERT_TRUE(UiManager::instance);
    ASSERT_TRUE(phone.ads.rewardBasedVideo().isLoaded());
    const engine::AudioSource& music = *SoundManager::instance->musicAudio;
    ASSERT_FLOAT_EQ(music.volume, SoundManager::kMusicLevel);
    UiManager::instance->skipLevelClicked();
    double heardUpTo = music.time();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            e.runFrame(test::kFrameSeconds);
            ASSERT_GT(music.time(), heardUpTo) << "the loop runs on";
            heardUpTo = music.time();
        }
    };
    frames(1);
    ASSERT_TRUE(phone.ads.showing());
    frames(kFadeFrames / 2);
    EXPECT_GT(music.volume, 0.0f) << "a fade, not a cut";
    EXPECT_LT(music.volume, SoundManager::kMusicLevel);
    frames(kFadeFrames);
    EXPECT_EQ(music.volume, 0.0f);
    phone.ads.closeVideo();
    frames(2);
    ASSERT_FALSE(phone.ads.showing());
    frames(kFadeFrames);
    EXPECT_FLOAT_EQ(music.volume, SoundManager::kMusicLevel);
}

// The shown pictures that carry `Marker`.
template <class Marker>
int shownCuts(engine::Engine& e) {
    // Uses activeInHierarchy, so a picture under a hidden parent does not count as shown even if
    // its own object is switched on.
    int count = 0;
    for (const auto& o : e.objects())
        if (!o->isDestroyed() && o->getComponent<Marker>() && o->activeInHierarchy()) ++count;
    return count;
}

TEST(RewardedVideo, TheAdvertShowsTheCutThatFitsTheScreensShape) {
    GameOnThePhone game;
    engine::Engine& e = game.engine;
    PhoneState& phone = game.phone;
    test::runFor(e, 1.5);
    ASSERT_TRUE(UiManager::instance);
    ASSERT_TRUE(phone.ads.rewardBasedVideo().isLoaded());
    UiManager::instance->skipLevelClicked();
    e.runFrame(test::kFrameSeconds);
    ASSERT_TRUE(phone.ads.showing());
    struct Case {
        engine::Vec2 screen;
        int landscapeCuts, portraitCuts;
    };
    // The order is wide, tall, wide again, so the choice is tested in both directions. The last
    // screen is 4:3, which still counts as landscape because its width exceeds its height. One
    // frame after each resize lets the choice follow.
    for (const Case c :
         {Case{{1280, 720}, 1, 0}, Case{{1080, 2340}, 0, 1}, Case{{2048, 1536}, 1, 0}}) {
        e.system<engine::UiSystem>().setScreenSize(c.screen);
        e.runFrame(test::kFrameSeconds);
        EXPECT_EQ(shownCuts<LandscapeRawImage>(e), c.landscapeCuts) << c.screen.x;
        EXPECT_EQ(shownCuts<PortraitRawImage>(e), c.portraitCuts) << c.screen.x;
    }
}

// The start keys press the start control as a finger would: not through a playing video.
TEST(RewardedVideo, TheStartKeysStartNoRaceUnderAPlayingVideo) {
    GameOnThePhone game;
    engine::Engine& e = game.engine;
    test::runFor(e, 1.5);
    ASSERT_TRUE(game.phone.ads.rewardBasedVideo().isLoaded());
    auto press = [&] {
        auto& actions = e.system<engine::GameActions>();
        actions.set(engine::GameAction::Primary, true);
        e.runFrame(test::kFrameSeconds);
        actions.set(engine::GameAction::Primary, false);
        e.runFrame(test::kFrameSeconds);
    };
    UiManager::instance->skipLevelClicked();
    test::runFor(e, 1.0);
    ASSERT_TRUE(game.phone.ads.showing());
    press();
    EXPECT_FALSE(GameManager::instance->isRaceStarted);
    game.phone.ads.closeVideo();
    test::runFor(e, 0.5);
    ASSERT_FALSE(game.phone.ads.showing());
    press();
    EXPECT_TRUE(GameManager::instance->isRaceStarted) << "the start screen is on top again";
}

// The bridge's values are static, so requests can be posted before any engine or bridge object
// exists. Adding the component resets the requests but leaves the reward status, so a reward not
// yet taken survives a scene that builds the bridge anew.
TEST(RewardedVideo, TheBridgePostsRequestsAndItsCreationClearsThemButNotTheStatus) {
    KivoBridge::SubmitScore(4, 1200);
    KivoBridge::LaunchLeaderboards();
    KivoBridge::LaunchAchievements();
    KivoBridge::rewardFlag = 1;
    KivoBridge::rewardVideoStatus = Status::giveReward;
    EXPECT_EQ(KivoBridge::lbNumber, 4);
    EXPECT_EQ(KivoBridge::lbScore, 1200);
    EXPECT_TRUE(KivoBridge::lbLaunch && KivoBridge::achLaunch);
    {
        engine::Engine e(engine::Engine::Config{});
        e.createObject("KivoBridge").addComponent<KivoBridge>();
        EXPECT_EQ(KivoBridge::lbNumber, 0);
        EXPECT_EQ(KivoBridge::lbScore, 0);
        EXPECT_EQ(KivoBridge::rewardFlag, 0);
        EXPECT_FALSE(KivoBridge::lbLaunch || KivoBridge::achLaunch);
        EXPECT_EQ(KivoBridge::rewardVideoStatus, Status::giveReward);
    }
    // No PhoneState is used in this test, so the status is put back by hand.
    KivoBridge::rewardVideoStatus = Status::none;
}

TEST(RewardedVideo, TheAdIdentifiersAreSettingsAndABadOneGetsItsDefaultWithOneLine) {
    test::TempDir dir;
    const auto file = dir.path() / app::Settings::kFileName;
    // The folder is still empty here, so both values come from the defaults.
    EXPECT_EQ(app::Settings(dir.path()).adAppId(), RewardAdsHandler::kDefaultAdId);
    EXPECT_EQ(app::Settings(dir.path()).rewardVideoAdUnitId(),
              RewardAdsHandler::kDefaultRewardVideoId);
    struct Case {
        nlohmann::json appId;
        const char* expected;
    };
    // The rows after the valid one break one rule each: empty text, a number in place of text, a
    // space, and one character more than the limit.
    const Case cases[] = {
        {"studio-7~42", "studio-7~42"},
        {"", RewardAdsHandler::kDefaultAdId},
        {12, RewardAdsHandler::kDefaultAdId},
        {"has space", RewardAdsHandler::kDefaultAdId},
        {std::string(app::Settings::kMaxAdIdLength + 1, 'a'), RewardAdsHandler::kDefaultAdId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appId.dump());
        // Each row starts from an empty folder, so nothing saved in an earlier row can affect it.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before Settings reads it. The second identifier is valid in every row, which
        // shows that a bad first one does not drag it back to its default.
        std::ofstream(file)
            << nlohmann::json{{"adAppId", c.appId}, {"rewardVideoAdUnitId", "unit/9"}}.dump();
        engine::LogCapture log;
        const app::Settings s(dir.path());
        EXPECT_EQ(s.adAppId(), c.expected);
        EXPECT_EQ(s.rewardVideoAdUnitId(), "unit/9");
        // Whether a log line is due follows from the expected value. Converting to std::string
        // compares the text and not two pointers.
        const bool bad = c.expected == std::string(RewardAdsHandler::kDefaultAdId);
        // Stops the test on a wrong count, because the first line is read next and must exist.
        ASSERT_EQ(log.lines().size(), bad ? 1u : 0u);
        if (bad) {
            EXPECT_NE(log.lines()[0].find("\"adAppId\""), std::string::npos) << log.lines()[0];
        }
    }
}

}  // namespace
