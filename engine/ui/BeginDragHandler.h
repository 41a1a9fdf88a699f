#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// Mixed into a Component that wants to hear when a pointer that went down on it has moved past
// the drag threshold.
// The handler names are the ones the game's components use.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
