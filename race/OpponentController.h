#pragma once
#include <array>
#include <memory>

#include "engine/Event.h"
#include "engine/Texture.h"
#include "race/OpponentPool.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

// Opponent traffic: a fixed pool of cars made once per scene load from the level's vehicles,
// marked hittable or forbidden against the player's vehicle, parked behind the camera, then
// placed lane by lane ahead of the player and recycled as they fall behind. It also publishes
// the distance all traffic drifts toward the camera in one physics step. Its pool's slots are
// made when the scene starts.
class OpponentController : public OpponentPool {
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

    std::array<float, kLaneCount> lastOpponentZPositionArray{};
    std::array<int, kLaneCount> carNumInIndex{};
    int tracknum = 0;
    std::array<float, kLaneCount> trackSpeed{};
    int oppLength = 0;  // vehicles in the level's list

    void SetOpponentCarAccordingToLevel();
    // Places car `i` ahead in a drawn lane, behind that lane's last car.
    void SetOpponentCarPosition(int i, bool respawn) override;
    void OnStartClicked() {}  // the traffic starts when the race flow clears its pause flag
    // Back on the start screen: every car behind the camera again, unhit, as the scene parked
    // them, so the next race places them all ahead afresh, its first wave from the start table.
    void ParkOpponentCars();

protected:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    void paint(engine::MeshRenderer& renderer,
               const std::shared_ptr<const engine::Texture>& texture);
    void paint(const Links& links, engine::MeshRenderer& body,
               const std::shared_ptr<const engine::Texture>& texture);
    // The markers show on the first levels, or on every level with the player's setting.
    bool marksShown() const;
    void showMarker(const Links& links, const std::shared_ptr<const engine::Texture>& picture,
                    const char* line);
    // Only a car the player could have hit is missed, and the miss shows once the first wave
    // has passed.
    Miss missBy(const Vehicle& passed) const override;
    void prepareMarker(const Links& links) override;
    void paintMark(const Links& links, engine::MeshRenderer& body, bool hittable) override;
    engine::Event::Id startListener_ = -1;
    engine::Event::Id parkListener_ = -1;
    std::size_t startLayout_ = 0;  // the row of the start tables this load drew
};
