#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// Mixed into a Component that wants to hear when a pointer went down and came up on it.
// The handler names are the ones the game's components use.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

}  // namespace engine
