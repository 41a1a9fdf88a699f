#pragma once
#include "engine/Engine.h"

// Keeps a flat card turned toward its target (the camera), so it never shows its edge.
class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

protected:
    void onUpdate() override;
};
