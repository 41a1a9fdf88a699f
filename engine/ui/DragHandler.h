#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// Mixed into a Component that wants the movements of a pointer that went down on it. The
// drag stays with it until the pointer is lifted, even when the pointer leaves it.
// The handler names are the ones the game's components use.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // Once per frame and pointer while the pointer moves, with the movement in event.delta.
    virtual void OnDrag(const PointerEvent& event) = 0;
    // False: the drag begins at the first movement instead of past the threshold (sliders).
    virtual bool useDragThreshold() const { return true; }
};

}  // namespace engine
