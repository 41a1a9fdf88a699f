#pragma once
#include "engine/Engine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// A debug tuning panel: while active it sets the touch pad's two rates and the game's time
// scale every frame from its sliders, and remembers them across reloads of the scene.
class TestSliders : public engine::Component {
public:
    static inline float spd = 0;
    static inline float tmScale = 0;
    static inline float slowDown = 0;

    engine::Ref<engine::Slider> _sliderSpd;
    engine::Ref<engine::Text> speedTxt;
    engine::Ref<engine::Slider> _sliderTimeScale;
    engine::Ref<engine::Text> timeScaleTxt;
    engine::Ref<engine::Slider> _sliderSlowDown;
    engine::Ref<engine::Text> slowDownTxt;

protected:
    void onStart() override;
    void onUpdate() override;
};
