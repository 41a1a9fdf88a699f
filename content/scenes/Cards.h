#pragma once
#include <memory>

#include "engine/Mesh.h"

namespace content {

// A flat upright card of `width` × `height` centred on its origin, facing the camera (-z),
// UVs 0..1 with v down from the top.
std::shared_ptr<const engine::Mesh> uprightCard(float width, float height);

}  // namespace content
