#pragma once
#include "engine/Event.h"
#include "race/OpponentPool.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

// Traffic in a single queue: a pool of cars lined up one behind the other ahead of the player
// when the scene starts, each car that falls behind put at the end of the queue again in a lane
// other than the last placement's. It publishes a step size of its own that nothing reads: its
// cars close in on the player through the lane traffic's step size (OpponentController), so
// the scene holds it beside that controller. The race flow and the roster know only the lane
// traffic. Its pool's slots are made when the controller is created.
class OpponentController1 : public OpponentPool {
public:
    static constexpr float kQueueStartZ = 90.0f;
    static constexpr float kQueueRestartZ = 120.0f;  // the first recycled car and every tenth
    static constexpr int kRestartEvery = 10;
    static constexpr int kLaneCount = 4;

    static inline float opponentOwnSpeed = 0.1499721f;  // every car's own speed, from the fill
    static inline float opponentCurrentSpeed = 0;       // this controller's step size

    float opponentCarRespawnDistances = 24.0f;  // gap behind the queue's end for a recycled car
    float lastOpponentZPosition = 0;            // where the queue ends
    int respawnedCarNumber = 0;  // recycled placements since the queue last restarted
    int prevRandomNum = 0;       // lane of the previous placement

    // Fills the pool from the level's vehicles and lines the cars up.
    void SetOpponentCarAccordingToLevel();
    // Lines every car up ahead, unhit, as when the scene started; again on the start screen.
    void LineUpQueue();
    // Places car `i` at the end of the queue: a recycled car (`respawn`) or one of the fill.
    void SetOpponentCarPosition(int i, bool respawn) override;

protected:
    // Any car that got past unhit counts as missed here, forbidden ones too.
    Miss missBy(const Vehicle& passed) const override;
    void paintMark(const Links& links, engine::MeshRenderer& body, bool hittable) override;
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    // A lane other than the previous placement's.
    int drawLane();
    engine::Event::Id lineUpListener_ = -1;
};
