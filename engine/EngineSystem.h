#pragma once
// A service of the engine (physics, tweens, pointer events, particles, audio, ...) that takes
// part in the frame. Each hook runs at its place in the frame order of Engine::runFrame.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beforePhysicsStep() {}  // before the components' physics steps
    virtual void physicsStep() {}        // after them: trigger detection and entry callbacks
    virtual void afterPhysicsSteps() {}  // once a frame, after all of its physics steps
    virtual void input() {}              // pointer and key events
    virtual void tweens() {}             // after routines and delayed calls
    virtual void advance() {}            // time-based data: particles, clip animation, audio
    virtual void render() {}             // after the after-frame steps
    virtual void endOfFrame() {}         // after destruction and scene switches
};

}  // namespace engine
