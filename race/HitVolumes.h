#pragma once
#include "engine/Engine.h"

// The two trigger volumes a traffic car takes, in its root's units, chosen by its mark: all of
// the car while it may be rammed, so a ram that reaches it scores, and a little inside its body
// while it must be kept off, so a pass that shows a gap between the cars never crashes.
class HitVolumes : public engine::Component {
public:
    engine::Bounds ram;
    engine::Bounds keepOff;

    // Fits the root's box volume to the car's mark.
    void fit(bool hittable);
};

// Fits the volume of an opponent body that carries HitVolumes; others keep theirs.
void fitHitVolume(engine::GameObject& body, bool hittable);
