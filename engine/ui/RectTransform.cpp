/*
 * Derives an element's size and place on the screen from its anchors, pivot and transform. Nothing
 * is cached: each query climbs the parents again, so a changed anchor or parent shows in the next
 * call, at a cost that grows with depth. placement() yields matrix and size together, while
 * rectSize() repeats only the size part. Their size formulas must stay equal, or rect() and
 * localToScreen() would no longer fit each other.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// Below this a scaled rectangle has no area and takes no point.
constexpr float kMinDeterminant = 1e-12f;

Vec2 screenOf(const Component& c) {
    return c.gameObject().engine().system<UiSystem>().screenSize();
}
}  // namespace

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(transform().localPosition);
}

// Leaves z as it was.
void RectTransform::setAnchoredPosition(const Vec2& position) {
    transform().localPosition.x = position.x;
    transform().localPosition.y = position.y;
}

// Looks at the direct parent only, so a plain object in between cuts the element off from
// rectangles higher up.
RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

bool RectTransform::spansScreen() const {
    const Canvas* c = gameObject().getComponent<Canvas>();
    return c && c->isRoot();
}

// The matrix takes points measured from the pivot. For a root canvas it is a pure move, ignoring
// the canvas's own position, rotation and scale: on an 800x600 screen with a centred pivot, (0, 0)
// lands on (400, 300).
void RectTransform::placement(Mat4& toScreen, Vec2& size) const {
    const Vec2 screen = screenOf(*this);
    if (spansScreen()) {
        size = screen;
        toScreen = glm::translate(Mat4(1.0f), Vec3(screen * pivot, 0.0f));
        return;
    }
    Mat4 parentToScreen;
    Vec2 parentSize;
    Vec2 parentPivot;
    if (const RectTransform* p = parentRect()) {
        p->placement(parentToScreen, parentSize);
        parentPivot = p->pivot;
    } else {  // laid out against the screen, as under a root canvas
        parentSize = screen;
        parentPivot = Vec2(0.5f);
        parentToScreen = glm::translate(Mat4(1.0f), Vec3(screen * parentPivot, 0.0f));
    }
    // In a parent 300 wide, anchors 0 and 1 with a sizeDelta of -20 give 280; equal anchors leave
    // sizeDelta as the whole size.
    size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    // The anchor reference point, seen from the parent's pivot.
    const Vec2 reference = parentSize * (anchorMin + (anchorMax - anchorMin) * pivot - parentPivot);
    const Transform& t = transform();
    // Applied right to left: scale and rotation act about the pivot, then the offset moves it
    // within the parent, whose own matrix comes last.
    toScreen = glm::translate(parentToScreen, Vec3(reference + anchoredPosition(), 0.0f)) *
               glm::mat4_cast(t.localRotation) * glm::scale(Mat4(1.0f), t.localScale);
}

Vec2 RectTransform::rectSize() const {
    if (spansScreen()) return screenOf(*this);
    const RectTransform* p = parentRect();
    const Vec2 parentSize = p ? p->rectSize() : screenOf(*this);
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::setRectSize(const Vec2& size) {
    // With the anchors fixed, size grows one for one with sizeDelta: asking for 250 where the size
    // is 280 turns -20 into -50.
    sizeDelta += size - rectSize();
}

void RectTransform::stretchToParent() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    sizeDelta = Vec2(0.0f);
    setAnchoredPosition(Vec2(0.0f));
}

Rect RectTransform::rect() const {
    const Vec2 size = rectSize();
    return {-size * pivot, size * (Vec2(1.0f) - pivot)};
}

Mat4 RectTransform::localToScreen() const {
    Mat4 m;
    Vec2 size;
    placement(m, size);
    return m;
}

void RectTransform::screenCorners(Vec2 (&corners)[4]) const {
    Mat4 m;
    Vec2 size;
    placement(m, size);
    const Vec2 lo = -size * pivot;
    const Vec2 hi = size * (Vec2(1.0f) - pivot);
    const Vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i) corners[i] = Vec2(m * Vec4(local[i], 0.0f, 1.0f));
}

// Encloses a turned element rather than matching it: a 100x100 square at 45 degrees gives about
// 141x141.
Rect RectTransform::screenRect() const {
    Vec2 c[4];
    screenCorners(c);
    Rect r{c[0], c[0]};
    for (const Vec2& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

bool RectTransform::screenToLocal(const Vec2& screen, Vec2& local) const {
    const Mat4 m = localToScreen();
    // The x-y part of the placement: local = inverse(A) * (screen - origin).
    const Vec2 ax(m[0]), ay(m[1]), origin(m[3]);
    // Also the factor by which the placement scales area. At a uniform scale of 2 it is 4, and a
    // point 10 to the right of the origin gives 10 * 2 / 4 = 5.
    const float det = ax.x * ay.y - ay.x * ax.y;
    if (std::abs(det) < kMinDeterminant) return false;
    const Vec2 d = screen - origin;
    local = Vec2(d.x * ay.y - ay.x * d.y, ax.x * d.y - d.x * ax.y) / det;
    return true;
}

// Tests in local space, so a turned element is hit by its real shape and not by screenRect().
// Edges count as inside.
bool RectTransform::containsScreenPoint(const Vec2& screen) const {
    Vec2 local;
    return screenToLocal(screen, local) && rect().contains(local);
}

RectTransform& RectTransform::require(GameObject& object) {
    if (RectTransform* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

}  // namespace engine
