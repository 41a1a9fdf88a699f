#pragma once
// Draws a mesh at its object's world transform with a list of materials (see MaterialList for
// shared and own materials). Enabled and on an active object, it is listed in Rendering.
#include <memory>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/render/MaterialList.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    // A renderer that shares `material` on purpose (templates and scenes hand out one material
    // to many renderers; game code that repaints one asks for material()).
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    std::shared_ptr<const Mesh> mesh;
    // The backend draws a soft dark blob on the ground under the renderer's bounds.
    bool castsBlobShadow = false;

    // This renderer's own copy of material i (made at first use from the shared one).
    Material& material(std::size_t i = 0) { return materials_.own(i); }
    void setMaterial(const Material& m, std::size_t i = 0) { materials_.setOwn(m, i); }
    // Every material made this renderer's own.
    std::span<const std::shared_ptr<Material>> materials() { return materials_.ownAll(); }
    // The material as it is, shared or own, without making a copy.
    const std::shared_ptr<Material>& sharedMaterial(std::size_t i = 0) const {
        return materials_.shared(i);
    }
    void setSharedMaterial(std::shared_ptr<Material> m, std::size_t i = 0) {
        materials_.setShared(std::move(m), i);
    }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
        materials_.setAllShared(std::move(ms));
    }
    std::span<const std::shared_ptr<Material>> sharedMaterials() const { return materials_.all(); }
    std::size_t materialCount() const { return materials_.size(); }

    // World axis-aligned box: the mesh's box moved by the object's world transform; a point at
    // the object's position when there is no mesh.
    Bounds bounds() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    MaterialList materials_;
};

}  // namespace engine
