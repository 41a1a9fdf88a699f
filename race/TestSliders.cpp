#include "race/TestSliders.h"

#include "engine/TextFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/Touchpad.h"

namespace {
// Brings a slider and the value it tunes together. The value has one owner (the pad, the game
// clock); the window's debug panel writes it too. A slider moved since the last frame changes
// the value; otherwise the slider shows it. A missing slider or owner leaves everything alone.
void show(const engine::Ref<engine::Text>& label, float value) {
    if (engine::Text* t = label.get()) t->text = engine::shortDecimal(value);
}

void sync(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& label,
          float* owned, float& shown, float& kept) {
    engine::Slider* s = slider.get();
    if (!s || !owned) return;
    if (s->value() != shown)
        *owned = s->value();
    else if (s->value() != *owned)
        s->setValueWithoutNotify(*owned);
    shown = s->value();
    if (kept == *owned) return;  // the label is only rewritten on a change
    kept = *owned;
    show(label, kept);
}

// The value kept from an earlier scene goes back to its owner; 0 is "never tuned".
void restore(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& label,
             float* owned, float& shown, float& kept) {
    engine::Slider* s = slider.get();
    if (!s || !owned) return;
    if (kept != 0) *owned = kept;
    kept = *owned;
    shown = s->value();
    show(label, kept);
}
}  // namespace

float* TestSliders::padSpeed() {
    Touchpad* pad = Touchpad::instance.get();
    return pad ? &pad->speed : nullptr;
}

float* TestSliders::padSlowDown() {
    Touchpad* pad = Touchpad::instance.get();
    return pad ? &pad->slowDownSpd : nullptr;
}

void TestSliders::onStart() {
    restore(_sliderSpd, speedTxt, padSpeed(), shownSpd_, spd);
    restore(_sliderTimeScale, timeScaleTxt, &engine().time().timeScale, shownTimeScale_, tmScale);
    restore(_sliderSlowDown, slowDownTxt, padSlowDown(), shownSlowDown_, slowDown);
}

void TestSliders::onUpdate() {
    sync(_sliderSpd, speedTxt, padSpeed(), shownSpd_, spd);
    sync(_sliderTimeScale, timeScaleTxt, &engine().time().timeScale, shownTimeScale_, tmScale);
    sync(_sliderSlowDown, slowDownTxt, padSlowDown(), shownSlowDown_, slowDown);
}
