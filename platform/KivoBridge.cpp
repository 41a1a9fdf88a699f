/*
 * Stores the game's requests in static fields for others to read, and passes on the rewarded-video
 * request at once as an event.
 */
#include "platform/KivoBridge.h"

// A second score replaces the first; nothing is queued.
void KivoBridge::SubmitScore(int leaderboardNumber, int leaderboardScoreToBeSubmitted) {
    lbNumber = leaderboardNumber;
    lbScore = leaderboardScoreToBeSubmitted;
}

void KivoBridge::LaunchLeaderboards() {
    lbLaunch = true;
}

void KivoBridge::LaunchAchievements() {
    achLaunch = true;
}

void KivoBridge::LaunchRewardVideoAd() {
    OnLaunchRewardVideoAd.raise();
}

void KivoBridge::onCreate() {
    lbNumber = 0;
    lbScore = 0;
    rewardFlag = 0;
    lbLaunch = false;
    achLaunch = false;
}
