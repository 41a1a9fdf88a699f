/*
 * Finds a text's active outline and turns its alignment into fractions.
 */
#include "engine/ui/Text.h"

#include "engine/GameObject.h"
#include "engine/ui/Outline.h"

namespace engine {

const Outline* Text::outline() const {
    const Outline* o = gameObject().getComponent<Outline>();
    return o && o->isActiveAndEnabled() ? o : nullptr;
}

Vec2 Text::alignmentPoint(TextAnchor a) {
    const int i = static_cast<int>(a);
    // Expects anchors numbered row by row from the upper left: 5 is column 2, row 1, giving (1,
    // 0.5).
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

}  // namespace engine
