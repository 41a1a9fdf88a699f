#pragma once
#include "engine/Engine.h"
#include "engine/Event.h"

namespace engine {
class Text;
}

// The figures of the run on the end-of-run statistics panel: the points it scored, its hits,
// the best run's points so far (kept under "bestRunScore") and what was still to go to the
// finish. Filled each time the panel is shown; the run starts with each press of the start
// control.
class RunSummary : public engine::Component {
public:
    static constexpr const char* kBestRunScoreKey = "bestRunScore";

    engine::Ref<engine::Text> runScoreText;
    engine::Ref<engine::Text> runHitsText;
    engine::Ref<engine::Text> bestText;
    engine::Ref<engine::Text> leftText;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

private:
    int scoreAtStart_ = 0;
    int hitsAtStart_ = 0;
    engine::Event::Id startListener_ = -1;
};
