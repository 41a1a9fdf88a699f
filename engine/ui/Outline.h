#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// An outline effect for the Text on the same object: the text drawn again in effectColor
// around itself, effectDistance pixels out. Disable the component to drop it.
class Outline : public Component {
public:
    Vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{1.0f, -1.0f};
};

}  // namespace engine
