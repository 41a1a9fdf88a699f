#pragma once
// Smooth motion at any refresh rate: objects moved in physics steps are drawn between their
// placements after the last two steps, at the fraction of a step the frame has got to.
//
// Before each physics step it notes where every listed renderer and camera is; after the
// frame's steps it notes where they ended up. A renderer drawn later is put back by the part of
// its last step's movement that the frame has not yet reached, so what moved in per-frame steps
// stays where it is and a renderer that did not move in the step is untouched. A camera riding
// on a physics-moved object is interpolated the same way, so it never shakes against what it
// rides on. A step longer than kMaxStepDistance (or a turn past kMaxStepTurn) is a teleport,
// such as a road segment leapfrogging to the front, and is drawn where it landed, without a
// smear across the screen.
//
// A kinematic body with a velocity (and what rides on it) is drawn ahead instead: where that
// velocity carries it from its current placement by the same fraction of a step, so it shows
// the movement its game code has just given it without waiting for the next step (see
// engine/physics/Rigidbody.h). Its turns in the steps are still drawn between placements.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Component;
class Engine;
class Rigidbody;
}  // namespace engine

namespace backend {

class MotionInterpolator : public engine::EngineSystem {
public:
    static constexpr float kMaxStepDistance = 3.0f;  // units; a car at top speed moves < 1 per step
    static constexpr float kMaxStepTurn = 45.0f;     // degrees
    static constexpr std::size_t kReserve = 1024;

    explicit MotionInterpolator(engine::Engine& engine);

    // The world matrix to draw a renderer (or to view from a camera) with, `alpha` of the way
    // from its last step's start to the next step (Time::physicsInterpolation(), in [0, 1]).
    engine::Mat4 drawMatrix(const engine::Component& c, const engine::Mat4& world,
                            float alpha) const;

    void beforePhysicsStep() override;
    void afterPhysicsSteps() override;
    void endOfFrame() override;

private:
    struct Placement {
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Track {
        std::weak_ptr<const void> alive;
        Placement before;                           // at the start of the last physics step
        Placement after;                            // at its end
        engine::Ref<const engine::Rigidbody> body;  // the body it rides on, if any
        std::uint64_t step = 0;
        bool moved = false;
    };

    void note(const engine::Component& c, std::uint64_t step);

    engine::Engine& engine_;
    std::unordered_map<const engine::Component*, Track> tracks_;
    std::uint64_t notedAfter_ = 0;  // the physics step whose end placements are noted
};

}  // namespace backend
