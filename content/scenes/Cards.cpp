/*
 * Makes a fresh two-triangle quad in the x-y plane on each call.
 */
#include "content/scenes/Cards.h"

namespace content {

std::shared_ptr<const engine::Mesh> uprightCard(float width, float height) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "card";
    const float w = width / 2, h = height / 2;
    const engine::Vec3 n{0, 0, -1};
    m->vertices = {
        {{-w, -h, 0}, n, engine::Vec4(1), {0, 1}},
        {{-w, h, 0}, n, engine::Vec4(1), {0, 0}},
        {{w, h, 0}, n, engine::Vec4(1), {1, 0}},
        {{w, -h, 0}, n, engine::Vec4(1), {1, 1}},
    };
    // The triangles share the diagonal from vertex 0 to vertex 2, so the indices depend on the
    // vertex order above.
    m->indices = {0, 1, 2, 0, 2, 3};
    m->recalculateBounds();
    return m;
}

}  // namespace content
