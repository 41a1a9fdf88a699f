#pragma once
#include "engine/ui/UiElement.h"

namespace engine {

// The root of an interface layout, drawn over the 3D view in screen pixels. Its rectangle is
// the whole screen whatever its own layout values. Canvases draw by sortOrder (higher later,
// on top; equal ones in the order they were shown); inside one, elements draw in tree order,
// a parent before its children and a child after its earlier siblings. A canvas inside
// another canvas is not a root: its elements draw with the outer one and lay out as usual.
class Canvas : public UiElement {
public:
    int sortOrder = 0;

    // No canvas among its parents.
    bool isRoot() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
