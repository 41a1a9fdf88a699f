#pragma once
#include "engine/Engine.h"

// Removes a one-shot effect a fixed time after it starts.
class DestroyParticle : public engine::Component {
public:
    float destroyTime = 1;  // game seconds

protected:
    void onCreate() override;
    void onStart() override;
};
