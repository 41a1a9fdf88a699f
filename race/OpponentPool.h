#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "race/RepaintedMaterials.h"

class Links;
class Vehicle;
namespace engine {
class MeshRenderer;
class Slider;
class Text;
}  // namespace engine

// What both traffic controllers share: a pool of opponent cars, each marked hittable or
// forbidden against the player's car and sent to a new place once it falls behind the camera,
// and the speed setting that drives them. A controller says what counts as a miss and where a
// car goes.
class OpponentPool : public engine::Component {
public:
    float opponentSpeed = 0.2f;
    float opponentCarDistances = 26.0f;  // gap behind a placed car before the next
    // The pool; the scene sets its length, the controller makes the slots.
    std::vector<engine::Ref<Vehicle>> opponents;
    std::array<float, 10> trackX{};
    float actualCurrSpeed = 0;
    float minVelocity = 0;
    engine::Ref<engine::Slider> opponentSpeedSlider;
    engine::Ref<engine::Text> opponentSpeedText;
    int randomNum = 0;
    std::shared_ptr<const engine::Texture> hit;      // marker over a hittable car
    std::shared_ptr<const engine::Texture> dontHit;  // marker over a forbidden car
    int counter = 0;                                 // placements made in this run

    // Marks every car hittable (class at most the player's) or forbidden, and paints it so.
    void SetOppCarTypeWithRespectToThePlayer();
    // Sends every car that fell behind the camera to its next place, counting the misses.
    void CheckOpponentCarPositions();
    // Places car `i`: a recycled car (`respawn`) or one placed afresh.
    virtual void SetOpponentCarPosition(int i, bool respawn) = 0;
    void SetOppSpeed();

protected:
    // What a car that got past unhit does to the run.
    struct Miss {
        bool breaksCombo = false;     // the hit streak starts over
        bool raisesMissFlag = false;  // the race flow shows the miss
    };
    virtual Miss missBy(const Vehicle& passed) const = 0;
    // Before a car is marked, its marker readied.
    virtual void prepareMarker(const Links& /*links*/) {}
    // Paints a car hittable or forbidden, body and marker.
    virtual void paintMark(const Links& links, engine::MeshRenderer& body, bool hittable) = 0;

    bool paused() const;
    // The slider shows the speed setting and sets it when moved.
    void hookUpSpeedSlider();
    // The distance the traffic drifts this physics step at the current speed setting.
    float nextStepDistance();
    void onUpdate() override;

    RepaintedMaterials repaints_;
};
