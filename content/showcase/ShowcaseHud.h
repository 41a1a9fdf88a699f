#pragma once
// Fits the showcase's interface (laid out at the portrait reference size) to the screen, sweeps
// its slider and turns the sky, so pictures taken a moment apart differ.
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Slider;
class RectTransform;
}  // namespace engine

namespace content {

class ShowcaseHud : public engine::Component {
public:
    static constexpr float kSliderPeriod = 3.0f;  // seconds per sweep up and down
    static constexpr float kSkyDegreesPerSecond = 6.0f;

    engine::Ref<engine::RectTransform> layout;  // the reference-sized root of the interface
    engine::Ref<engine::Slider> slider;

protected:
    void onUpdate() override;
};

}  // namespace content
