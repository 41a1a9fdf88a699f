#pragma once
#include <string>

#include "platform/RewardAdsHandler.h"
#include "race/Touchpad.h"

namespace content {

// Choices of the command line that the scenes follow.
struct GameOptions {
    bool debugWidgets = false;  // show the tuning sliders in the scene
    int feverLevel = 0;         // above 0: the race's look held at this streak level, for pictures
    Touchpad::Steering steering = Touchpad::Steering::pad;  // the players' setting, in the window
    bool vehiclePictures = true;  // drawn for the start screen; a run with no display needs none
    // The page the boot scene probes, and the text it should hold; empty: no probe (headless
    // runs and tests never touch the network).
    std::string probeUrl;
    std::string probeMarker;
    // The advertising network's identifiers of the game and of its rewarded video (settings).
    std::string adAppId = RewardAdsHandler::kDefaultAdId;
    std::string rewardVideoAdUnitId = RewardAdsHandler::kDefaultRewardVideoId;
    bool queueTraffic = false;  // the gameplay scene also carries the queue traffic
    std::string cacheFolder;    // where the music and effects are kept once made (empty: not kept)
};

GameOptions& gameOptions();

}  // namespace content
