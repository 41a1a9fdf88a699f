#pragma once
// One draw of a road segment or its scenery: a merged mesh, how it is to be shaded and the
// texture its UVs point into (null: vertex colours alone).
#include <memory>
#include <string>

#include "engine/Mesh.h"
#include "engine/Texture.h"

namespace content {

enum class LayerShading {
    Lit,          // opaque, lit
    Glow,         // opaque, unlit: lamps, lit windows, neon, lava
    Translucent,  // alpha blended (vertex alpha): water
};

struct MeshLayer {
    std::string name;
    std::shared_ptr<const engine::Mesh> mesh;
    std::shared_ptr<const engine::Texture> texture;
    LayerShading shading = LayerShading::Lit;
};

}  // namespace content
