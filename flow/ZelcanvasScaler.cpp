#include "flow/ZelcanvasScaler.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void ZelcanvasScaler::onCreate() {
    const engine::Vec2 screen = engine().system<engine::UiSystem>().screenSize();
    wmult = screen.x / referenceResolution.x;
    hmult = screen.y / referenceResolution.y;
    // The main axis is the one whose groups are moved apart: none for the per-axis modes.
    int axis = -1;
    if (UI_SCALE_MODE == UiScaleMode::MatchWidth) {
        hmult = usedmult = wmult;
        axis = 1;
    } else if (UI_SCALE_MODE == UiScaleMode::MatchHeight) {
        wmult = usedmult = hmult;
        axis = 0;
    }

    std::vector<engine::RectTransform*> children;
    for (engine::Transform* ch : transform().children())
        if (auto* rect = ch->gameObject().getComponent<engine::RectTransform>()) children.push_back(rect);

    for (engine::RectTransform* rect : children) {
        engine::Transform& t = rect->transform();
        const engine::Vec2 p = rect->anchoredPosition();
        const engine::Vec2 s = rect->rectSize() * engine::Vec2(t.localScale);
        const bool counts = rect->gameObject().activeSelf() && axis >= 0;
        if (counts) {
            oldHighest = std::max(oldHighest, p[axis] + s[axis] / 2);
            oldLowest = std::min(oldLowest, p[axis] - s[axis] / 2);
        }
        rect->setAnchoredPosition({p.x * wmult, p.y * hmult});
        t.localScale.x *= wmult;
        t.localScale.y *= hmult;
        if (counts) {
            const float moved = rect->anchoredPosition()[axis];
            newHighest = std::max(newHighest, moved + s[axis] * usedmult / 2);
            newLowest = std::min(newLowest, moved - s[axis] * usedmult / 2);
        }
    }
    if (axis < 0) return;

    const float reference = referenceResolution[axis];
    const float size = screen[axis];
    highGapPercent = oldHighest / (reference / 2);
    lowGapPercent = -oldLowest / (reference / 2);
    topVar = highGapPercent * size / 2 - newHighest;
    bottomVar = -lowGapPercent * size / 2 - newLowest;
    for (engine::RectTransform* rect : children) {
        engine::Vec2 p = rect->anchoredPosition();
        if (p[axis] > 0) p[axis] += topVar;
        if (p[axis] < 0) p[axis] += bottomVar;
        rect->setAnchoredPosition(p);
    }
}
