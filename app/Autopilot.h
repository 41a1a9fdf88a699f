#pragma once
// A built-in player for --autopilot, soak runs and benchmarks. It looks at what a player sees
// (the controls on screen, its car's x, the cars ahead with their marks and sizes, how fast
// they come nearer) and acts only with one finger through the loop's input entry point, as a
// person would: on the start screen it buys the next vehicle when the buy control's face
// offers it and then taps the start control, it taps continue after a finish and retry after a
// crash (each once it has had time to read the screen), and steers by dragging on the touch
// pad, toward the lane its LanePlanner picks.
//
// Steering: the pad turns every frame of drag into a push of the car's sideways speed, so the
// autopilot drags toward the speed that brings the car to the picked x and lets it settle
// there, and holds the finger still when the speed is right. It never drags toward a side of
// the road the car is near (pushing there for a few seconds crashes the run).
#include <cstdint>
#include <vector>

#include "app/LanePlanner.h"
#include "backend/Finger.h"
#include "backend/InputSource.h"
#include "engine/Handle.h"
#include "engine/Math.h"

class OpponentController;
class OpponentController1;
class Vehicle;
namespace engine {
class Engine;
class GameObject;
class RectTransform;
}  // namespace engine

namespace app {

class Autopilot : public backend::InputSource {
public:
    static constexpr double kStartReadSeconds = 0.5;   // real seconds on the start screen
    static constexpr double kResultReadSeconds = 2.0;  // on a crash or level-complete screen
    static constexpr float kFingerStep = 6.0f;         // pixels the finger moves in a frame
    static constexpr float kPadMargin = 40.0f;         // pixels kept off the pad's sides
    static constexpr float kMaxSideways = 0.2f;        // wanted speed, units per physics step
    static constexpr float kSettle = 0.014f;           // braking kept in hand, units per step²
    static constexpr float kGain = 0.25f;              // speed per unit off, near the target
    static constexpr float kSpeedBand = 0.005f;        // a speed this near is right
    static constexpr float kAssumedClosing = 12.5f;    // a car not watched long: the fastest
    static constexpr double kWatchSeconds = 0.3;       // game seconds to judge a car's speed
    static constexpr float kSideMargin = 0.3f;         // no push toward a side this near it
    static constexpr float kStraightSideways = 0.5f;   // units per game second: driving straight

    // False: the buy control is left alone, as by a player who saves instead.
    bool buys = true;

    void feed(backend::GameLoop& loop) override;

private:
    struct Sighting {
        float firstZ = 0.0f;
        double firstTime = 0.0;
        float lastZ = 0.0f;
        bool seen = false;
    };

    // Taps the result and start controls once they have been read; true when one is showing.
    bool pressControls(backend::GameLoop& loop);
    // The control of that name, shown or hidden, found once and kept while it lives: the
    // interface is made with its scene, so a frame does not search the scene's objects by name.
    engine::GameObject* kept(engine::Engine& e, engine::Ref<engine::GameObject>& kept,
                             const char* name);
    void drive(backend::GameLoop& loop);
    // The cars ahead as seen this frame; false when there is no race to drive in.
    bool look(engine::Engine& e, LanePlanner::Road& road);
    // Moves the finger on the pad one frame's worth toward `direction` (-1, 0 or 1).
    void drag(backend::GameLoop& loop, int direction);

    backend::Finger finger_;
    engine::Vec2 fingerAt_{0.0f};
    std::uint64_t lastFrame_ = ~std::uint64_t{0};
    std::vector<engine::Ref<engine::GameObject>> controls_;  // by the order of the controls
    const char* reading_ = nullptr;  // the control being read, since `readingSince_`
    double readingSince_ = 0.0;
    LanePlanner planner_;
    engine::Ref<OpponentController> traffic_;
    engine::Ref<OpponentController1> queue_;  // the queue traffic, when the scene has it
    engine::Ref<engine::RectTransform> pad_;
    std::vector<Sighting> sightings_;         // by pool slot, the lane traffic's first
    std::vector<engine::Ref<Vehicle>> pool_;  // every car on the road, by sighting
    std::vector<LanePlanner::Car> cars_;
    float lastX_ = 0.0f;
    std::uint64_t lastStep_ = 0;
    float sideways_ = 0.0f;                   // units per game second
    float limit_ = 0.0f;                      // the car's x stays within ±limit_
    engine::Vec3 ownSize_{1.0f, 1.0f, 2.0f};  // half extents, driving straight
};

}  // namespace app
