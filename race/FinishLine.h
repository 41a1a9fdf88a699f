#pragma once
#include "engine/Engine.h"

// Places the finish line on the second road segment once the level's target is met.
class FinishLine : public engine::Component {
public:
    static constexpr int kFirstLevelTarget = 20;
    static constexpr int kLaterLevelTarget = 25;
    static constexpr float kDistanceAlongSegment = 180.0f;
    static constexpr float kTurnDegrees = -90.0f;
    static inline int targetVehicle = 0;

    // What the target counts so far: hits scored on the first level, hittable cars placed on
    // every later one.
    static int countedTowardTarget();

    engine::ObjectTemplate finishPrefab;
    bool isFinishLineInstantiated = false;
    engine::Ref<engine::GameObject> finishTransform;

protected:
    void onEnable() override { isFinishLineInstantiated = false; }
    void onStart() override;
    void onUpdate() override;
};
