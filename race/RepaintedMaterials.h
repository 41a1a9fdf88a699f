#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Texture.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// Repainted copies of materials: one per original material and picture, shared by every renderer
// painted the same way, so repainted traffic still draws in a few batches.
class RepaintedMaterials {
public:
    // The renderer's material `index` shows `texture` as its main picture. A material that is
    // already a repaint is repainted from its original.
    void paint(engine::MeshRenderer& renderer, std::size_t index,
               const std::shared_ptr<const engine::Texture>& texture);

private:
    struct Repaint {
        std::shared_ptr<engine::Material> source;
        const engine::Texture* texture;
        std::shared_ptr<engine::Material> result;
    };
    std::vector<Repaint> repaints_;
};
