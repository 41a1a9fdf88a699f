#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Outline;

// Where the lines sit in the rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label, drawn in `color` with the game's font, laid out in the rectangle.
class Text : public Graphic {
public:
    static constexpr int kDefaultFontSize = 14;

    std::string text;
    int fontSize = kDefaultFontSize;  // pixels; a line is fontSize * lineSpacing high
    float lineSpacing = 1.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines at spaces to fit the rectangle's width; false lets them run over.
    bool wrap = true;

    // The enabled Outline on this object, or null.
    const Outline* outline() const;

    // The alignment as fractions of the rectangle: (0, 1) upper left, (0.5, 0.5) centred.
    static Vec2 alignmentPoint(TextAnchor a);
};

}  // namespace engine
