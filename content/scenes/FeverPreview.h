#pragma once
#include "engine/Engine.h"

// Holds the race's look at one streak level, for pictures of it (--fever): applied once the
// scene's own start has set the normal look, and kept through every hit of the run.
class FeverPreview : public engine::Component {
public:
    static constexpr double kAfterSettle = 0.3;  // game seconds: past the look's own 0.2 s
    int level = 0;

protected:
    void onStart() override;

private:
    engine::Routine apply();
};
