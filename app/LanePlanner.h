#pragma once
// Where the autopilot drives: the lane from which it can keep clear of every car it must not
// touch for the next few seconds, and, among those, the one that rams the most cars soonest.
// Cars ahead are judged as a player judges them: where they are, how big they look, how fast
// they come nearer, and their mark.
//
// The next seconds are cut into short slots. A lane is blocked in a slot when a forbidden car
// beside it (within both cars' half widths and a clearance) is level with the player's car then,
// with a margin; lanes lie far enough apart that only a truck or bus blocks its neighbours. A
// plan stays in a lane or moves to a neighbouring one, which takes a while and needs both lanes
// clear all that time. Looking back from the last slot, every lane and slot gets the best it
// leads to: surviving longest first, then the rams on the way, sooner ones worth more. The first
// move, from wherever the car is, is checked against the forbidden cars themselves.
#include <array>
#include <span>

namespace app {

class LanePlanner {
public:
    struct Car {
        float x = 0.0f;
        float ahead = 0.0f;  // centre to centre along the road, negative once past
        float halfWidth = 1.0f;
        float halfLength = 2.0f;
        float closing = 10.0f;  // how fast it comes nearer, units per game second
        bool hittable = false;
    };
    struct Road {
        float x = 0.0f;         // the player's car
        float sideways = 0.0f;  // its sideways speed, units per game second, + to the right
        float halfWidth = 1.0f;
        float halfLength = 2.0f;
        std::span<const float> lanes;  // their x, in any order
        std::span<const Car> cars;
    };

    static constexpr int kMaxLanes = 8;
    static constexpr float kSlotSeconds = 0.1f;
    static constexpr int kSlots = 80;             // the plan looks this many slots ahead
    static constexpr float kReactSeconds = 0.1f;  // from a decision to the car moving
    static constexpr float kSideways = 22.0f;     // sideways push and braking, units / s²
    // Kept off a forbidden car's side. Lanes lie 2.33 apart and cars up to 2.26 wide, so a
    // larger margin would make a pickup or van in the next lane close the lane of a car as wide.
    static constexpr float kClearance = 0.05f;
    static constexpr float kPassMargin = 0.05f;    // game seconds around a forbidden car's pass
    static constexpr float kLaneTolerance = 0.5f;  // a car this near a lane drives in it
    static constexpr float kRamDiscount = 0.97f;   // a ram a slot later is worth this much
    static constexpr float kOwnRam = 0.05f;        // a lane's own next ram, at once
    static constexpr float kStickiness = 0.02f;    // the lane of last frame
    static constexpr float kNearness = 0.001f;     // per unit away
    static constexpr int kTightSlots = 15;         // a lane closing this soon is tight
    static constexpr float kTight = 0.01f;         // each slot spent in a tight lane
    static constexpr float kSafetySlack = 2.0f;    // slots of survival that count as equal

    // The x of the lane to drive to now.
    float pick(const Road& road);

private:
    using Slots = std::array<float, kSlots + 1>;
    void markLanes(const Road& road);
    void planBack();
    // The best the lane at `lane` leads to when the car is there at `seconds` from now.
    float valueAt(int lane, float seconds) const;

    int laneCount_ = 0;
    std::array<float, kMaxLanes> laneX_{};  // ascending
    std::array<std::array<bool, kSlots + 1>, kMaxLanes> blocked_{};
    std::array<Slots, kMaxLanes> ram_{};
    std::array<Slots, kMaxLanes> value_{};
    float last_ = 0.0f;
};

}  // namespace app
