#pragma once
#include "engine/Math.h"
#include "engine/ui/UiElement.h"

namespace engine {

// An element that draws something (a picture, a text) and can take the pointer.
class Graphic : public UiElement {
public:
    Vec4 color{1.0f};  // RGBA, alpha 0 is invisible
    // Set by a widget's colour transition (pressed, disabled); it multiplies `color`.
    Vec4 tint{1.0f};
    // False lets the pointer through to what lies below.
    bool raycastTarget = true;

    Vec4 drawColor() const { return color * tint; }
};

}  // namespace engine
