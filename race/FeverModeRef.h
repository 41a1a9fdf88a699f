#pragma once
#include "engine/Engine.h"

// The scene references of the fever look. Only the three hit effects that a hit replays exist
// so far; the particles, materials, light and camera filters arrive with the fever look.
class FeverModeRef : public engine::Component {
public:
    static inline engine::Ref<FeverModeRef> instance;

    engine::Ref<engine::GameObject> hitEff;       // in front of the player's car
    engine::Ref<engine::GameObject> hitEffLeft;   // left of it
    engine::Ref<engine::GameObject> hitEffRight;  // right of it

protected:
    void onCreate() override;
};
