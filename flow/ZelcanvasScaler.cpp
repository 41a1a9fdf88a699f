#include "flow/ZelcanvasScaler.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void ZelcanvasScaler::onCreate() {
    engine().system<engine::UiSystem>().addResizeHandler(*this, *this);
    layOut();
}

void ZelcanvasScaler::OnScreenResized() {
    // Back to the reference layout (keeping whatever moved the elements since), then again.
    for (const Placed& placed : placed_) {
        engine::RectTransform* rect = placed.rect.get();
        if (!rect) continue;
        const engine::Vec2 factor{wmult, hmult};
        rect->setAnchoredPosition((rect->anchoredPosition() - placed.shift) / factor);
        engine::Transform& t = rect->transform();
        t.localScale.x /= factor.x;
        t.localScale.y /= factor.y;
    }
    layOut();
}

void ZelcanvasScaler::layOut() {
    wmult = hmult = usedmult = 0;
    oldHighest = oldLowest = newHighest = newLowest = 0;
    highGapPercent = lowGapPercent = topVar = bottomVar = 0;
    const engine::Vec2 screen = engine().system<engine::UiSystem>().screenSize();
    wmult = screen.x / referenceResolution.x;
    hmult = screen.y / referenceResolution.y;
    if (matchScreenShape)
        UI_SCALE_MODE = screen.x * referenceResolution.y > screen.y * referenceResolution.x
                            ? UiScaleMode::MatchHeight
                            : UiScaleMode::MatchWidth;
    // The main axis is the one whose groups are moved apart: none for the per-axis modes. A
    // matching mode never scales past the other axis, so a portrait layout on a landscape
    // screen (or the reverse) still fits: on a phone's own shape the factor is the matched one.
    int axis = -1;
    if (UI_SCALE_MODE == UiScaleMode::MatchWidth) {
        usedmult = std::min(wmult, hmult);
        axis = 1;
    } else if (UI_SCALE_MODE == UiScaleMode::MatchHeight) {
        usedmult = std::min(wmult, hmult);
        axis = 0;
    }
    if (axis >= 0) wmult = hmult = usedmult;

    // The elements that were active when the layout was first made count for its edges on every
    // new size too, so a resize lays out as a fresh start would.
    std::vector<Placed> before = std::move(placed_);
    placed_.clear();
    for (engine::Transform* ch : transform().children()) {
        auto* rect = ch->gameObject().getComponent<engine::RectTransform>();
        if (!rect) continue;
        const auto known = std::find_if(before.begin(), before.end(),
                                        [&](const Placed& p) { return p.rect == rect; });
        placed_.push_back(
            {rect,
             {0, 0},
             known != before.end() ? known->active : rect->gameObject().activeSelf()});
    }

    for (const Placed& placed : placed_) {
        engine::RectTransform& rect = *placed.rect.get();
        engine::Transform& t = rect.transform();
        const engine::Vec2 p = rect.anchoredPosition();
        const engine::Vec2 s = rect.rectSize() * engine::Vec2(t.localScale);
        const bool counts = placed.active && axis >= 0;
        if (counts) {
            oldHighest = std::max(oldHighest, p[axis] + s[axis] / 2);
            oldLowest = std::min(oldLowest, p[axis] - s[axis] / 2);
        }
        rect.setAnchoredPosition({p.x * wmult, p.y * hmult});
        t.localScale.x *= wmult;
        t.localScale.y *= hmult;
        if (counts) {
            const float moved = rect.anchoredPosition()[axis];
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
    for (Placed& placed : placed_) {
        engine::RectTransform& rect = *placed.rect.get();
        engine::Vec2 p = rect.anchoredPosition();
        if (p[axis] > 0) {
            p[axis] += topVar;
            placed.shift[axis] += topVar;
        }
        if (p[axis] < 0) {
            p[axis] += bottomVar;
            placed.shift[axis] += bottomVar;
        }
        rect.setAnchoredPosition(p);
    }
}
