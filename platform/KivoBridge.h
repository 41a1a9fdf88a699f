#pragma once
#include "engine/Engine.h"
#include "engine/Event.h"

// Outcome of the current rewarded video, polled by the race flow every frame.
enum class RewardVideoStatus {
    none = 0,
    completeWatched = 1,
    inCompleteWatched = 2,
    giveReward = 3,
    dontGiveReward = 4
};

// The hub between the game and the platform's services. For now it carries the rewarded
// video's request and status; the leaderboard values and the simulated advertising service
// arrive with the platform bridge.
class KivoBridge : public engine::Component {
public:
    static inline RewardVideoStatus rewardVideoStatus = RewardVideoStatus::none;
    static inline engine::Event OnLaunchRewardVideoAd;
    // Set by the mobile build (and --mobile): the video is shown by the advertising service;
    // elsewhere the race flow grants the reward itself.
    static inline bool isMobilePlatform = false;

    // Asks whoever shows rewarded videos to show one.
    static void LaunchRewardVideoAd() { OnLaunchRewardVideoAd.raise(); }
};
