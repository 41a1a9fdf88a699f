#pragma once
#include "engine/Engine.h"

namespace engine {
class Image;
}

// On the end-of-run statistics panel: each time the panel is shown it records the run's emoji
// rating and shows this run's rating and the average over every rated run.
class GameStatusManager : public engine::Component {
public:
    static constexpr const char* kRatingSumKey = "overallScoreForStats";
    static constexpr const char* kRatedRunsKey = "totalNumOfPlay";

    engine::Ref<engine::Image> gameStatusTexture;     // the average rating
    engine::Ref<engine::Image> playerCurrentTexture;  // this run's rating

protected:
    void onEnable() override;
};
