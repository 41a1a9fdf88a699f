#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Texture.h"
#include "race/RepaintedMaterials.h"

class Vehicle;
namespace engine {
class MeshRenderer;
class Slider;
class Text;
}  // namespace engine

// Traffic in a single queue: a pool of cars lined up one behind the other ahead of the player
// when the scene starts, each car that falls behind put at the end of the queue again in a lane
// other than the last placement's. It publishes a step size of its own that nothing reads: its
// cars close in on the player through the lane traffic's step size (OpponentController), so
// the scene holds it beside that controller. The race flow and the roster know only the lane
// traffic.
class OpponentController1 : public engine::Component {
public:
    static constexpr float kQueueStartZ = 90.0f;
    static constexpr float kQueueRestartZ = 120.0f;  // the first recycled car and every tenth
    static constexpr int kRestartEvery = 10;
    static constexpr int kLaneCount = 4;

    static inline float opponentOwnSpeed = 0.1499721f;  // every car's own speed, from the fill
    static inline float opponentCurrentSpeed = 0;       // this controller's step size

    float opponentSpeed = 0.2f;
    float opponentCarDistances = 26.0f;         // gap before each car of the fill
    float opponentCarRespawnDistances = 24.0f;  // gap behind the queue's end for a recycled car
    // The pool; the scene sets its length, the slots are made when the controller is created.
    std::vector<engine::Ref<Vehicle>> opponents;
    std::array<float, 10> trackX{};
    float lastOpponentZPosition = 0;  // where the queue ends
    int respawnedCarNumber = 0;       // recycled placements since the queue last restarted
    int prevRandomNum = 0;            // lane of the previous placement
    float actualCurrSpeed = 0;
    float minVelocity = 0;
    engine::Ref<engine::Slider> opponentSpeedSlider;
    engine::Ref<engine::Text> opponentSpeedText;
    int randomNum = 0;
    std::shared_ptr<const engine::Texture> hit;      // marker over a hittable car
    std::shared_ptr<const engine::Texture> dontHit;  // marker over a forbidden car
    int counter = 0;                                 // placements made in this run

    // Fills the pool from the level's vehicles and lines the cars up.
    void SetOpponentCarAccordingToLevel();
    // Marks every car hittable (class at most the player's) or forbidden, and paints it so.
    void SetOppCarTypeWithRespectToThePlayer();
    void CheckOpponentCarPositions();
    // Places car `i` at the end of the queue: a recycled car (`respawn`) or one of the fill.
    void SetOpponentCarPosition(int i, bool respawn);
    // Lines every car up ahead, unhit, as when the scene started; again on the start screen.
    void LineUpQueue();
    void SetOppSpeed();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    bool paused() const;
    // A lane other than the previous placement's.
    int drawLane();
    void paint(engine::MeshRenderer& renderer,
               const std::shared_ptr<const engine::Texture>& texture);
    RepaintedMaterials repaints_;
    engine::Event::Id lineUpListener_ = -1;
};
