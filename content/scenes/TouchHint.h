#pragma once
#include "engine/Engine.h"

// The touch hint over the pad at the start of a race: its rings pulse while it is shown, and it
// goes as soon as a finger is on the pad, or after a few seconds without one.
class TouchHint : public engine::Component {
public:
    static constexpr double kShowSeconds = 4.0;  // real time
    static constexpr float kPulsesPerSecond = 1.2f;
    static constexpr float kPulseGrowth = 0.18f;  // of the rings' size

    engine::Ref<engine::GameObject> rings;

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    double shownAt_ = 0.0;
};
