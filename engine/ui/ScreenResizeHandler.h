#pragma once

namespace engine {

// A component that lays itself out again when the screen changes size (a resized window, a
// fullscreen toggle, a turned phone). It registers with UiSystem::addResizeHandler and hears of
// the change in the call that sets the new size, so a paused game re-lays out too.
class ScreenResizeHandler {
public:
    virtual void OnScreenResized() = 0;

protected:
    ~ScreenResizeHandler() = default;
};

}  // namespace engine
