#pragma once
#include "engine/Engine.h"

// The run flags, and the loading indicator shown for a moment whenever the gameplay scene starts.
class GameManager : public engine::Component {
public:
    static constexpr double kLoadingShowSeconds = 0.4;
    static inline engine::Ref<GameManager> instance;

    bool isPlayerReachedFinishLine = false;
    bool isRaceStarted = false;

protected:
    void onStart() override { startRoutine(showLoading()); }

private:
    engine::Routine showLoading();
};
