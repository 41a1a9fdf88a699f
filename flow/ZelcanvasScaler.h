#pragma once
#include "engine/Engine.h"

// Adapts a layout designed for one reference resolution to the real screen, once, when it is
// created: it scales the positions and sizes of its direct children and moves the groups above
// and below (or right and left of) the centre apart, so the outermost elements keep their
// relative distance to the screen's edges.
class ZelcanvasScaler : public engine::Component {
public:
    enum class UiScaleMode { MatchWidth = 0, MatchHeight = 1, MatchHeightThenWidth_incomplete = 2, Stretch = 3 };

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

protected:
    void onCreate() override;
};
