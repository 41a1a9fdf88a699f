#pragma once
#include "engine/Engine.h"

// A particle effect that clears itself away once its particles, children included, are gone.
// Checked every 0.3 s of game time from each enabling, so an effect shown again from a pool
// watches its new run.
class AutoDestroyEffect : public engine::Component {
public:
    static constexpr float kCheckSeconds = 0.3f;

    bool OnlyDeactivate = false;  // hide instead of removing: the effect is kept for reuse

protected:
    void onEnable() override;

private:
    engine::Routine CheckIfAlive();
    bool effectAlive() const;
};
