#pragma once
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value in [min, max] set by code or by the pointer: pressing on the track moves the value
// to the pointer, pressing on the handle keeps the handle's grip, dragging follows the
// pointer (from the first movement, no threshold). The fill's anchors span the track up to
// the value and the handle's anchors sit at it.
class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // With the new value, only when it changes.
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // These keep the value inside the new range (and tell of a change).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped to [min, max], rounded with wholeNumbers.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool useDragThreshold() const override { return false; }

protected:
    void onEnable() override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    void followPointer(const Vec2& screen);
    RectTransform& track();
    int axis() const;
    bool reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    Vec2 grip_{0.0f};  // where the pointer holds the handle, in the handle's terms
};

}  // namespace engine
