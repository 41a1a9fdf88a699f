// The scene's tuning sliders: every tuned value has one owner that both they and the window's
// debug panel change; a missing slider is skipped; the tuning outlives a reload of the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "RaceFixture.h"
#include "engine/DebugTuning.h"
#include "engine/ui/Slider.h"
#include "race/TestSliders.h"

namespace {

using test::RaceFixture;

struct TuningFixture : RaceFixture {
    TuningFixture() {
        TestSliders::spd = TestSliders::tmScale = TestSliders::slowDown = 0;
        startGameplay(2);
    }
    engine::Slider& slider(float min, float max, float value) {
        engine::GameObject& o = e().createObject("Slider");
        engine::RectTransform::require(o);
        auto& s = o.addComponent<engine::Slider>();
        s.setMaxValue(max);
        s.setMinValue(min);
        s.setValue(value);
        return s;
    }
    // The window's debug panel writes straight into the offered field.
    float& panelField(const std::string& name) {
        for (const auto& field : e().system<engine::DebugTuning>().fields())
            if (field.name == name) return *field.value;
        ADD_FAILURE() << name;
        static float none = 0;
        return none;
    }
    Touchpad& pad() { return *Touchpad::instance.get(); }
};

TEST(TestSliders, AMissingSliderIsSkipped) {
    TuningFixture f;
    auto& sliders = f.e().createObject("Tuning").addComponent<TestSliders>();
    engine::Slider& speed = f.slider(0.1f, 4.0f, 1.0f);
    sliders._sliderSpd = &speed;
    f.run(1);
    speed.setValue(2.0f);
    f.run(1);
    EXPECT_FLOAT_EQ(f.pad().speed, 2.0f);
    EXPECT_FLOAT_EQ(f.e().time().timeScale, 0.8f);
    EXPECT_FLOAT_EQ(f.pad().slowDownSpd, 10.0f);
    f.startRace();
    f.run(1);
    f.pad().OnDrag([] {
        engine::PointerEvent ev;
        ev.delta = {1, 0};
        return ev;
    }());
    f.run(30);
    EXPECT_TRUE(std::isfinite(f.player().xPos));
}

TEST(TestSliders, TheSceneSlidersAndTheDebugPanelChangeTheSameValues) {
    TuningFixture f;
    auto& sliders = f.e().createObject("Tuning").addComponent<TestSliders>();
    engine::Slider& speed = f.slider(0.1f, 4.0f, 1.0f);
    engine::Slider& timeScale = f.slider(0.1f, 1.5f, 0.8f);
    engine::Slider& slowDown = f.slider(0.1f, 30.0f, 10.0f);
    sliders._sliderSpd = &speed;
    sliders._sliderTimeScale = &timeScale;
    sliders._sliderSlowDown = &slowDown;
    f.run(1);

    // The panel's change holds, and the scene's slider follows it.
    f.panelField("pad speed") = 2.5f;
    f.panelField("pad slowDownSpd") = 20.0f;
    f.e().time().timeScale = 0.5f;
    f.run(3);
    EXPECT_FLOAT_EQ(f.pad().speed, 2.5f);
    EXPECT_FLOAT_EQ(f.pad().slowDownSpd, 20.0f);
    EXPECT_FLOAT_EQ(f.e().time().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(speed.value(), 2.5f);
    EXPECT_FLOAT_EQ(slowDown.value(), 20.0f);
    EXPECT_FLOAT_EQ(timeScale.value(), 0.5f);

    // A move of the scene's slider changes the value the panel shows.
    speed.setValue(3.0f);
    timeScale.setValue(1.2f);
    f.run(1);
    EXPECT_FLOAT_EQ(f.panelField("pad speed"), 3.0f);
    EXPECT_FLOAT_EQ(f.e().time().timeScale, 1.2f);

    // The player's speed has its own slider, and the panel's change shows there too.
    f.panelField("P_S") = 0.01f;
    f.run(1);
    EXPECT_FLOAT_EQ(f.player().playerXPosSpeed, 0.01f);

    // The tuning outlives a reload; the new pad takes it.
    f.startGameplay(2);
    f.e().createObject("Tuning").addComponent<TestSliders>()._sliderSpd =
        &f.slider(0.1f, 4.0f, 1.0f);
    f.run(2);
    EXPECT_FLOAT_EQ(f.pad().speed, 3.0f);
}

}  // namespace
