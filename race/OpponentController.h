#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Texture.h"
#include "race/PhysicsStep.h"
#include "race/RepaintedMaterials.h"

class Links;
class Vehicle;
namespace engine {
class MeshRenderer;
class Slider;
class Text;
}  // namespace engine

// Opponent traffic: a fixed pool of cars made once per scene load from the level's vehicles,
// marked hittable or forbidden against the player's vehicle, parked behind the camera, then
// placed lane by lane ahead of the player and recycled as they fall behind. It also publishes
// the distance all traffic drifts toward the camera in one physics step.
class OpponentController : public engine::Component {
public:
    static constexpr float kMinVelocity = 0.08f;
    static constexpr float kRideHeight = -4.5f;
    static constexpr float kParkedZ = -100.0f;  // behind the camera
    static constexpr float kLaneRestartZ = 90.0f;
    static constexpr int kLaneCount = 4;
    static constexpr int kFirstWavePlacements = 10;  // placed from the start table
    static constexpr int kLastMarkedLevel = 3;       // markers over the cars up to this level
    static constexpr int kFirstStoppingLevel = 2;    // placement stops at the target from here
    static constexpr std::array<float, kLaneCount> kLaneX{3.6f, 1.27f, -1.27f, -3.6f};
    // The lane draw: lanes 1 and 3 three times in ten, lanes 0 and 2 twice.
    static constexpr std::array<float, 10> kTrackX{3.6f,   1.27f, -1.27f, -3.6f, -3.6f,
                                                   -1.27f, 1.27f, 3.6f,   -3.6f, 1.27f};
    // The four start layouts: where each lane's first car goes, and each lane's own speed
    // (distance per physics step).
    static constexpr std::array<std::array<float, kLaneCount>, 4> kStartLaneZ{{
        {90, 120, 150, 180},
        {150, 90, 180, 120},
        {180, 150, 120, 90},
        {120, 180, 90, 150},
    }};
    static constexpr std::array<std::array<float, kLaneCount>, 4> kStartLaneSpeeds{{
        {0.15f, 0.3f, 0.2f, 0.35f},
        {0.35f, 0.3f, 0.2f, 0.15f},
        {0.3f, 0.15f, 0.35f, 0.2f},
        {0.35f, 0.2f, 0.3f, 0.15f},
    }};

    static inline int hitableCount = 0;            // hittable cars placed in this run
    static inline float opponentCurrentSpeed = 0;  // distance all traffic drifts per physics step

    float opponentSpeed = 0.2f;
    float opponentCarDistances = 26.0f;  // gap behind a car before the next one of its lane
    // The pool; the scene sets its length, the slots are made when the scene starts.
    std::vector<engine::Ref<Vehicle>> opponents;
    std::array<float, 10> trackX{};
    std::array<float, kLaneCount> lastOpponentZPositionArray{};
    std::array<int, kLaneCount> carNumInIndex{};
    int tracknum = 0;
    float actualCurrSpeed = 0;
    float minVelocity = 0;
    engine::Ref<engine::Slider> opponentSpeedSlider;
    engine::Ref<engine::Text> opponentSpeedText;
    int randomNum = 0;
    std::shared_ptr<const engine::Texture> hit;      // marker over a hittable car
    std::shared_ptr<const engine::Texture> dontHit;  // marker over a forbidden car
    int counter = 0;                                 // placements made in this run
    std::array<float, kLaneCount> trackSpeed{};
    int oppLength = 0;  // vehicles in the level's list

    void SetOpponentCarAccordingToLevel();
    // Marks every car hittable (class at most the player's) or forbidden, and paints it so.
    void SetOppCarTypeWithRespectToThePlayer();
    void CheckOpponentCarPositions();
    void SetOpponentCarPosition(int i, bool respawn);
    void SetOppSpeed();
    void OnStartClicked() {}  // the traffic starts when the race flow clears its pause flag
    // Back on the start screen: every car behind the camera again, unhit, as the scene parked
    // them, so the next race places them all ahead afresh, its first wave from the start table.
    void ParkOpponentCars();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    bool paused() const;
    void paint(engine::MeshRenderer& renderer,
               const std::shared_ptr<const engine::Texture>& texture);
    void paint(const Links& links, engine::MeshRenderer& body,
               const std::shared_ptr<const engine::Texture>& texture);
    // The markers show on the first levels, or on every level with the player's setting.
    bool marksShown() const;
    void showMarker(const Links& links, const std::shared_ptr<const engine::Texture>& picture,
                    const char* line);
    RepaintedMaterials repaints_;
    engine::Event::Id startListener_ = -1;
    engine::Event::Id parkListener_ = -1;
    std::size_t startLayout_ = 0;  // the row of the start tables this load drew
};
