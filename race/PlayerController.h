#pragma once
#include <vector>

#include "engine/Engine.h"

class EmojiManager;
class Vehicle;
namespace engine {
class Light;
class Slider;
class Text;
}  // namespace engine

// The player's car: built from the roster, moved sideways by `xPos` every physics step, turned
// toward its movement, kept between the side limits; on the start screen it sweeps across the
// road by itself, and after the finish line it drives off.
class PlayerController : public engine::Component {
public:
    static inline const engine::Vec3 kSpawnPosition{-4.0f, 0.0f, 22.0f};
    static constexpr float kRideHeight = -4.9f;
    static constexpr float kStartXLimit = 4.25f;
    static constexpr float kHelpXPosSpeed = 0.002f;
    static constexpr float kBoundaryTimerRest = 100.0f;
    static constexpr float kLeftTimerMargin = 0.1f;
    static constexpr float kRightTimerMargin = 0.01f;
    static constexpr float kLimitOvershoot = 0.01f;
    static constexpr float kSweepTurn = 0.6f;
    static constexpr float kRaceTurn = 0.5f;
    static constexpr float kHolderTurnRight = 11.0f;
    static constexpr float kHolderTurnLeft = 5.0f;
    static constexpr int kHintLevels = 3;
    static constexpr float kDriveOffDistance = 60.0f;
    static constexpr float kDriveOffSeconds = 6.0f;
    static constexpr float kMinTunedSpeed = 0.001f;  // range of the P_S sliders
    static constexpr float kMaxTunedSpeed = 0.02f;
    // The stock trigger volume, for a vehicle that brings none of its own. Given with a height
    // of -0.03; the volume takes extents as absolute values.
    static inline const engine::Vec3 kTriggerCenter{0.0f, 0.02f, 0.0f};
    static inline const engine::Vec3 kTriggerSize{0.05f, -0.03f, 0.1f};

    static inline int playerCarTypeNumber = 1;
    static inline engine::Ref<PlayerController> instance;

    std::vector<engine::ObjectTemplate> plrVehiclePrefab;
    engine::Ref<EmojiManager> emojiManager;
    engine::Ref<Vehicle> player;
    int directionFlag = -1;
    float crashTimerAfterHittingBoundaries = 0;
    float xPos = 0;
    bool startHelp = true;
    float playerXPosSpeed = 0.005308767f;
    float playerHelpXPosSpeed = 0;
    engine::Ref<engine::Slider> playerSpeedSlider;
    engine::Ref<engine::Text> playerSpeedText;
    float xLimit = kStartXLimit;
    engine::Ref<engine::Light> directionLight;
    float skyRotationSpd = 1.0f;
    int holdFlag = 0;
    int releaseFlag = 0;
    int helpDirectionFlag = 0;

    void SetPlayerCar();
    void SetPlayerSpeed();
    void CheckPlayerPositionAndRotation();
    void MovePlayerCar();
    // The car body, or null.
    engine::GameObject* body() const;
    // How far the next physics step moves the car sideways: `xPos` within the side limits, 0
    // while the car is crashed or drives off after the finish line.
    float nextStepMove() const;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onPhysicsStep() override;

private:
    // The scene's P_S slider and label show the speed, whoever changed it.
    void showPlayerSpeed();
    void startHint(int side);
    void runDueHint();
};
