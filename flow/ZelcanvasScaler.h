#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/ScreenResizeHandler.h"

namespace engine {
class RectTransform;
}

// Adapts a layout designed for one reference resolution to the real screen when it is created,
// and again whenever the screen changes size: it scales the positions and sizes of its direct
// children and moves the groups above and below (or right and left of) the centre apart, so the
// outermost elements keep their relative distance to the screen's edges.
class ZelcanvasScaler : public engine::Component, public engine::ScreenResizeHandler {
public:
    enum class UiScaleMode {
        MatchWidth = 0,
        MatchHeight = 1,
        MatchHeightThenWidth_incomplete = 2,
        Stretch = 3
    };

    float wmult = 0;
    float hmult = 0;
    float usedmult = 0;
    float oldHighest = 0;
    float oldLowest = 0;
    float newHighest = 0;
    float newLowest = 0;
    float highGapPercent = 0;
    float lowGapPercent = 0;
    float topVar = 0;
    float bottomVar = 0;
    UiScaleMode UI_SCALE_MODE = UiScaleMode::MatchWidth;
    engine::Vec2 referenceResolution{1080.0f, 1920.0f};
    // Picks MatchWidth or MatchHeight at every layout by the screen's shape: width on screens at
    // least as tall as the reference, height on wider ones, so a turned window spreads the
    // layout along its long side.
    bool matchScreenShape = false;

    void OnScreenResized() override;

protected:
    void onCreate() override;

private:
    // A child as laid out, with the shift of its group, so a new size can undo the layout, and
    // whether it was active when the layout was first made.
    struct Placed {
        engine::Ref<engine::RectTransform> rect;
        engine::Vec2 shift;
        bool active;
    };
    void layOut();

    std::vector<Placed> placed_;
};
