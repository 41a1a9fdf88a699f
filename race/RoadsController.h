#pragma once
#include "engine/Engine.h"
#include "race/PhysicsStep.h"

// The road conveyor: two segments slide toward the camera every physics step and leapfrog, so
// the road never ends while the car stays in place.
class RoadsController : public engine::Component {
public:
    static constexpr float kRoadSpeed = 0.55f;
    static constexpr float kMinVelocity = 0.085f;
    static constexpr float kCreationSpeed = 1.1f;
    static inline const engine::Vec3 kStartPosition{0.0f, -5.0f, 2.0f};

    static inline engine::Ref<RoadsController> instance;
    static inline engine::Ref<engine::GameObject> firstRoad;
    static inline engine::Ref<engine::GameObject> secondRoad;

    float roadSpeed = kRoadSpeed;
    engine::ObjectTemplate firstRoadPrefab;
    engine::ObjectTemplate secondRoadPrefab;
    engine::Bounds firstRoadBounds;
    engine::Bounds secondRoadBounds;
    float roadCurrentSpeed = 0;
    float actualCurrSpeed = kCreationSpeed;
    float minVelocity = kMinVelocity;

    void MoveRoads();

protected:
    void onCreate() override;
    void onPhysicsStep() override;

private:
    static engine::Bounds collisionBounds(engine::GameObject& segment);
};
