#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// Units are screen pixels; screen points have their origin at the lower-left corner of the
// screen and y up. A root Canvas spans the screen; an element whose parent has no
// RectTransform is laid out against the screen as if its parent were a root canvas.
//
// The anchors (fractions of the parent's rectangle) give the anchor reference point, and
// the rectangle's size is the anchors' span of the parent plus sizeDelta. The anchored
// position is the pivot's offset from that reference point; it is stored as the transform's
// local position (x, y), so the tweens and code that move an element's local position move
// the element. The transform's local scale and rotation turn and scale the rectangle about
// its pivot, and they carry over to the children. z plays no part.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
public:
    static constexpr float kDefaultSize = 100.0f;

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};  // as a fraction of the rectangle, (0, 0) its lower-left corner
    Vec2 sizeDelta{kDefaultSize};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(const Vec2& position);

    // The rectangle's size in its own (unscaled) pixels.
    Vec2 rectSize() const;
    // Sets sizeDelta so that the size is `size` with the current anchors.
    void setRectSize(const Vec2& size);
    // Anchors at the parent's corners, no size of its own, at the reference point: it fills
    // its parent.
    void stretchToParent();

    // The rectangle in its own pixels, the pivot at the origin.
    Rect rect() const;
    // Maps points of rect() to screen pixels.
    Mat4 localToScreen() const;
    // The corners on the screen: lower-left, upper-left, upper-right, lower-right.
    void screenCorners(Vec2 (&corners)[4]) const;
    // The screen rectangle that holds the corners.
    Rect screenRect() const;
    // The screen point in the terms of rect(); false when the element is scaled to nothing.
    bool screenToLocal(const Vec2& screen, Vec2& local) const;
    bool containsScreenPoint(const Vec2& screen) const;

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;
    // A root canvas: its rectangle is the screen.
    bool spansScreen() const;

    // The object's RectTransform, added when it has none.
    static RectTransform& require(GameObject& object);

private:
    void placement(Mat4& toScreen, Vec2& size) const;
};

}  // namespace engine
