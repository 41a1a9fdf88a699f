#pragma once
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "engine/render/MeshRenderer.h"

// The rig description on the root of every vehicle template.
class Links : public engine::Component {
public:
    engine::Ref<engine::GameObject> actualBody;  // the child whose mesh draws the car body
    std::vector<engine::Ref<engine::MeshRenderer>> oppExtraRenderer;  // repainted with the body
    std::shared_ptr<const engine::Texture> nonHittableCarTexture;     // paint of a forbidden car
    std::shared_ptr<const engine::Texture> originalTexture;           // the normal paint
    engine::Ref<engine::MeshRenderer> hitOrNot;  // marker over the car on the first levels
    engine::Ref<engine::GameObject> spawnpoint;  // where the emoji holder sits
};
