#pragma once
#include <functional>

#include "engine/Engine.h"
#include "engine/Event.h"

// Outcome of the current rewarded video, polled by the race flow every frame.
enum class RewardVideoStatus {
    none = 0,             // nothing pending: a video has just opened, or the reward was taken
    completeWatched = 1,  // the reward was earned; the video is still open
    inCompleteWatched = 2,
    giveReward = 3,      // closed after the reward was earned: the race flow grants it
    dontGiveReward = 4,  // closed without the reward
};

// A callback with no arguments and no result; OnContinueAdRewarded is a list of them.
using ContinueAdRewarded = std::function<void()>;

// The hub between the game and the platform's services: the game posts requests here (a
// leaderboard score, the leaderboard and achievement screens) or raises them as events (show a
// rewarded video), and the rewarded video's outcome comes back as rewardVideoStatus. Everything
// is static and lives for the whole process; a scene object carries the component only so that
// its creation step runs.
class KivoBridge : public engine::Component {
public:
    static inline int lbNumber = 0;  // leaderboard of the last score submitted
    static inline int lbScore = 0;
    static inline bool lbLaunch = false;   // asks for the leaderboard screen
    static inline bool achLaunch = false;  // asks for the achievements screen
    // Offered to the platform side; the game never writes them.
    static inline bool rewardvideoAdLaunched = false;
    static inline int isVideoWatched = 0;
    // Nothing in the game raises it or listens to it.
    static inline engine::Event OnContinueAdRewarded;
    // Offered to the platform side; only the creation step writes it.
    static inline int rewardFlag = 0;
    static inline RewardVideoStatus rewardVideoStatus = RewardVideoStatus::none;
    static inline engine::Event OnLaunchRewardVideoAd;
    // Offered to the platform side; the game never writes it.
    static inline bool IsVideoAvaliable = false;

    // Set by the phone build (and --mobile): the video is shown by the advertising service;
    // elsewhere the race flow grants the reward itself.
    static inline bool isMobilePlatform = false;

    static void SubmitScore(int leaderboardNumber, int leaderboardScoreToBeSubmitted);
    static void LaunchLeaderboards();
    static void LaunchAchievements();
    // Asks whoever shows rewarded videos to show one.
    static void LaunchRewardVideoAd();

protected:
    // Clears the leaderboard requests and rewardFlag; the video's status is left alone.
    void onCreate() override;
};
