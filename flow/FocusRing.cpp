#include "flow/FocusRing.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void FocusRing::onLateUpdate() {
    engine::Rect r;
    const bool shown = engine().system<engine::UiSystem>().focus().ring(r);
    for (auto& edge : edges)
        if (engine::RectTransform* bar = edge.get()) bar->gameObject().setActive(shown);
    if (!shown) return;
    const engine::Vec2 size = r.size();
    const float t = std::max(kMinThickness, kThicknessShare * std::min(size.x, size.y));
    // Just outside the control, so its face stays whole.
    const engine::Rect bars[] = {
        {{r.min.x - t, r.min.y - t}, {r.max.x + t, r.min.y}},
        {{r.min.x - t, r.max.y}, {r.max.x + t, r.max.y + t}},
        {{r.min.x - t, r.min.y}, {r.min.x, r.max.y}},
        {{r.max.x, r.min.y}, {r.max.x + t, r.max.y}},
    };
    for (std::size_t i = 0; i < edges.size(); ++i) {
        engine::RectTransform* bar = edges[i].get();
        if (!bar) continue;
        bar->anchorMin = bar->anchorMax = bar->pivot = engine::Vec2(0.0f);
        bar->setAnchoredPosition(bars[i].min);
        bar->setRectSize(bars[i].size());
    }
}
