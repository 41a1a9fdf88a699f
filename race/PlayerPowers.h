#pragma once
#include <string>

#include "engine/Engine.h"

namespace engine {
class Text;
}

// The player's stock of powers and the power that runs: the bulldozer puts the big tyres into the
// scene, the laser only spends a charge, the bullet is known by name and does nothing. A power
// runs for `powerTime` seconds of game time; every launch shares one `timer`, so a launch while a
// power runs starts the count again. The stock is not saved: each load starts full.
class PlayerPowers : public engine::Component {
public:
    static constexpr int kStartCount = 12;
    static constexpr int kPowerSeconds = 10;
    static inline const engine::Vec3 kBigTyresPosition{2.77f, -4.52f, 25.0f};

    static inline engine::Ref<PlayerPowers> instance;

    engine::Ref<engine::Text> boldozerCountText;
    engine::Ref<engine::Text> lazerCountText;
    engine::Ref<engine::Text> bulletCountText;
    engine::ObjectTemplate bigTyres_Prefab;
    int boldozerCount = 0;
    int lazerCount = 0;
    int bulletCount = 0;
    int powerTime = 0;
    float timer = 0;
    bool launch_BoldozerEffect = false;
    bool launch_LazerEffect = false;
    bool launch_BulletFiringEffect = false;
    engine::Ref<engine::GameObject> bigTyresTransform;  // the big tyres made last

    // Runs one power to its end; started as a routine of the race flow.
    engine::Routine LaunchPower(std::string power);
    // A new copy of the big tyres; one still standing from an earlier launch goes first, so
    // none is left behind for good.
    void EnableBigTyresEffect();
    void DisableBigTyresEffect();

protected:
    void onStart() override;

private:
    bool anyPowerRunning() const;
};
