/*
 * Finds or makes the one copy for a material and picture and gives it to the renderer; the
 * original material is left unchanged.
 */
#include "race/RepaintedMaterials.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void RepaintedMaterials::paint(engine::MeshRenderer& renderer, std::size_t index,
                               const std::shared_ptr<const engine::Texture>& texture) {
    std::shared_ptr<engine::Material> source = renderer.sharedMaterial(index);
    if (!source) return;
    // A repaint is never stored as a source, so one pass is enough to reach the original.
    for (const Repaint& r : repaints_)
        if (r.result == source) source = r.source;
    auto same = std::find_if(repaints_.begin(), repaints_.end(), [&](const Repaint& r) {
        return r.source == source && r.texture == texture.get();
    });
    if (same == repaints_.end()) {
        auto result = std::make_shared<engine::Material>(*source);
        result->mainTexture = texture;
        // Inserting may move the list's storage, so the iterator is taken from the return value.
        same = repaints_.insert(repaints_.end(), {source, texture.get(), std::move(result)});
    }
    renderer.setSharedMaterial(same->result, index);
}
