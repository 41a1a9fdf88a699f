/*
 * Keeps a value in a range and shows it through the anchors of the fill and handle. Setters and
 * pointer input all end in set(), which clamps, rounds, updates the anchors and then notifies. A
 * press sets grip_, which followPointer() subtracts on the drags that follow. Fields such as
 * direction and fillRect are plain data, so changing them shows only at the next set() or enable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works, as both differences change sign.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    set(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), true);
}

void Slider::set(float v, bool notify) {
    // std::clamp needs its bounds in order, and the limits may cross while being set one by one:
    // from 0 to 1, a new minimum of 10 leaves 1 to 10 until the maximum follows.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since a new range moves its fraction; it precedes the
    // event, so listeners find value and anchors up to date.
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        // At 0.3 a reversed fill spans 0.7 to 1, growing from the high end.
        fill->anchorMin[a] = reversed() ? 1.0f - t : 0.0f;
        fill->anchorMax[a] = reversed() ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get())
        handle->anchorMin[a] = handle->anchorMax[a] = reversed() ? 1.0f - t : t;
}

// The handle's parent comes first because the handle's anchors are fractions of that rectangle.
RectTransform& Slider::track() {
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part)
            if (RectTransform* area = part->parentRect()) return *area;
    return rectTransform();
}

void Slider::followPointer(const Vec2& screen) {
    RectTransform& area = track();
    Vec2 local;
    if (!area.screenToLocal(screen, local)) return;
    const Rect r = area.rect();
    const int a = axis();
    const float length = r.size()[a];
    if (length <= 0.0f) return;
    // On a track 200 wide with a centred pivot, r.min is -100, so a local 50 with no grip gives
    // 150 / 200 = 0.75.
    float t = std::clamp((local[a] - grip_[a] - r.min[a]) / length, 0.0f, 1.0f);
    if (reversed()) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!canAct()) return;
    // A grip left from an earlier press would shift the value when the bare track is pressed.
    grip_ = Vec2(0.0f);
    RectTransform* handle = handleRect.get();
    Vec2 onHandle;
    if (handle && handle->containsScreenPoint(event.position) &&
        handle->screenToLocal(event.position, onHandle))
        grip_ = onHandle;  // keep holding the handle where it was taken
    else
        followPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (canAct()) followPointer(event.position);
}

void Slider::onEnable() {
    updateVisuals();
}

}  // namespace engine
