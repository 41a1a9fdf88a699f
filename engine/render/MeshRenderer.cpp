/*
 * Lists a mesh renderer in Rendering while it is enabled and works out its world box from the
 * mesh's own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Engine.h"
#include "engine/render/Rendering.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> material)
    : mesh(std::move(m)) {
    // A null material leaves the list empty, so materialCount() is 0 and not 1.
    if (material) materials_.setShared(std::move(material));
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {transform().position(), Vec3(0.0f)};
    return mesh->bounds().transformed(transform().worldMatrix());
}

void MeshRenderer::onEnable() {
    gameObject().engine().system<Rendering>().add(*this);
}

void MeshRenderer::onDisable() {
    gameObject().engine().system<Rendering>().remove(*this);
}

}  // namespace engine
