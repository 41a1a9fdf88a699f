#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// Mixed into a Component that wants to hear when a pointer goes down on it.
// The handler names are the ones the game's components use.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

}  // namespace engine
