#include "race/TestSliders.h"

#include "engine/TextFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/Touchpad.h"

namespace {
void restore(const engine::Ref<engine::Slider>& slider, float kept) {
    if (kept != 0)
        if (engine::Slider* s = slider.get()) s->setValue(kept);
}

// Shows the slider's value in its label and hands it back (0 without a slider).
float read(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& label) {
    const engine::Slider* s = slider.get();
    if (!s) return 0;
    if (engine::Text* t = label.get()) t->text = engine::shortDecimal(s->value());
    return s->value();
}
}  // namespace

void TestSliders::onStart() {
    restore(_sliderSpd, spd);
    restore(_sliderTimeScale, tmScale);
    restore(_sliderSlowDown, slowDown);
}

void TestSliders::onUpdate() {
    spd = read(_sliderSpd, speedTxt);
    tmScale = read(_sliderTimeScale, timeScaleTxt);
    slowDown = read(_sliderSlowDown, slowDownTxt);
    engine().time().timeScale = tmScale;
    if (Touchpad* pad = Touchpad::instance.get()) {
        pad->speed = spd;
        pad->slowDownSpd = slowDown;
    }
}
