#pragma once
#include "engine/Engine.h"

// The camera's shakes. Only the entry the collisions call exists so far; the camera's follow,
// lean-in and shakes arrive with the camera's own work and fill this in.
class CameraShake : public engine::Component {
public:
    static inline engine::Ref<CameraShake> instance;

    // The short shake of a struck opponent and of a wreck; a no-op until the shakes arrive.
    void ShakeOnHittingOppCar() {}

protected:
    void onCreate() override { instance = this; }
};
