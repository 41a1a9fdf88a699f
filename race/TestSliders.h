#pragma once
#include "engine/Engine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// A debug tuning panel: its sliders show and change the touch pad's two rates and the game's
// time scale, and the values are remembered across reloads of the scene. The pad and the game
// clock own the values, so the window's debug panel can change them too. A missing slider is
// skipped.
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

private:
    static float* padSpeed();
    static float* padSlowDown();

    // What each slider showed after the last frame, to tell a move of the slider.
    float shownSpd_ = 0;
    float shownTimeScale_ = 0;
    float shownSlowDown_ = 0;
};
