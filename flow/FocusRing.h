#pragma once
// The ring round the focused control (engine::UiFocus), laid over every other interface while
// keys or a pad work it: four bars on a canvas of its own.
#include <array>

#include "engine/Engine.h"

namespace engine {
class RectTransform;
}

class FocusRing : public engine::Component {
public:
    static constexpr int kSortOrder = 300;           // over the panels, the video and the curtain
    static constexpr float kThicknessShare = 0.07f;  // of the control's smaller side
    static constexpr float kMinThickness = 4.0f;     // pixels
    // Hot pink: it stands out on the white cards, the gold and sky buttons and the dark veil.
    static constexpr engine::Vec4 kColor{0.96f, 0.16f, 0.6f, 1.0f};

    // The bars: below, above, left and right.
    std::array<engine::Ref<engine::RectTransform>, 4> edges;

protected:
    void onLateUpdate() override;
};
