#pragma once
#include <cstdint>

#include "engine/Engine.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

// The touch area that steers the car. Only the sign of a drag counts: every drag event pushes
// the car's sideways movement by a fixed step; when no drag has come for 0.15 s of real time
// the movement dies away. Keys and the game controller steer through the same drag operation.
class Touchpad : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    static constexpr float kDragRate = 0.009f * 60.0f;  // k: change of xPos per second of drag
    static constexpr double kDragHoldOff = 0.15;     // real seconds before the movement dies away
    static constexpr float kMinTunedDivisor = 0.1f;  // ranges of the debug panel's sliders
    static constexpr float kMaxTunedSpeed = 4.0f;
    static constexpr float kMaxTunedSlowDown = 30.0f;

    static inline engine::Ref<Touchpad> instance;

    bool isPressed = false;
    float horizontalValue = 0;
    bool isDragged = false;  // a drag event arrived in the current frame
    double prevXvalue = 0;   // real time of the last drag event
    float speed = 1.0f;
    float timeScaleValue = 0.8f;
    float slowDownSpd = 10.0f;

    float HorizontalValue() const { return horizontalValue; }
    void setHorizontalValue(float v) { horizontalValue = v; }
    bool IsPressed() const { return isPressed; }

    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

protected:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;

private:
    void steerByActions();

    std::uint64_t dragFrame_ = 0;  // the frame of the last drag event
};
