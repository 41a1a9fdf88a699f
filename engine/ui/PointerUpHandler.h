#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// Mixed into a Component that wants to hear when the pointer that went down on it is lifted,
// wherever the pointer is then.
// The handler names are the ones the game's components use.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

}  // namespace engine
