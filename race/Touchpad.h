#pragma once
#include <cstdint>

#include "engine/Engine.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/EndDragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

class PlayerController;

// The touch area that steers the car. Only the sign of a drag counts: every drag event pushes
// the car's sideways movement by a fixed step; when no drag has come for 0.15 s of real time
// the movement dies away. Keys and the game controller steer through the same drag operation.
//
// Following instead (the players' "follow" setting), a drag moves the car's sideways target by
// as far as the finger went across the screen at the car's depth, within the side limits, and
// every frame sets `xPos` to the way left to the target, so the car's own step, limits and
// boundary timer apply as they do to the pad.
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
    // Following: a car, not a cursor; a flick catches up at this much per step (a turn of about
    // 30 degrees), and a held key drags across the screen's width in this many seconds.
    static constexpr float kFollowMaxStep = 0.6f;
    static constexpr float kKeyCrossSeconds = 1.2f;

    enum class Steering { pad, follow };

    static inline engine::Ref<Touchpad> instance;

    bool isPressed = false;
    float horizontalValue = 0;
    bool isDragged = false;  // a drag event arrived in the current frame
    double prevXvalue = 0;   // real time of the last drag event
    float speed = 1.0f;
    float timeScaleValue = 0.8f;
    float slowDownSpd = 10.0f;
    Steering steering = Steering::pad;
    float followX = 0;  // following: the car's sideways target

    float HorizontalValue() const { return horizontalValue; }
    void setHorizontalValue(float v) { horizontalValue = v; }
    bool IsPressed() const { return isPressed; }

    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    // The pad is no click target: the first movement of a press steers, however slow.
    bool useDragThreshold() const override { return false; }

protected:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;

private:
    void steerByActions();
    void follow(PlayerController& player, const engine::GameObject& car);
    // Screen pixels per world unit across the road at the car, seen by the main camera; 0
    // without one.
    float pixelsPerUnitAt(const engine::Vec3& place) const;

    std::uint64_t dragFrame_ = 0;  // the frame of the last drag event
};
