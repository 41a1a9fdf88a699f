#pragma once
// Components: the behaviour on a scene object.
//
// Lifecycle of every component:
//   onCreate    once, when the object is made, its scene loads or the component is added;
//               when a scene loads every component is created (in build order) before any starts
//   onEnable    each time it becomes active and enabled; right after onCreate if it is
//   onStart     once, before the first step of any kind that it gets (physics, frame, after-frame)
//   onPhysicsStep, onUpdate, onLateUpdate   the steps, in the frame order of Engine::runFrame
//   onTriggerEnter   when its object's volume starts to overlap another (physics)
//   onDisable   each time it stops being active and enabled, and before onDestroy
//   onDestroy   once, at the end of the frame in which its object was destroyed, or at exit
// A destroyed object gets nothing more from the moment it is destroyed except onDisable and
// onDestroy; an inactive object gets no steps.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    // The engine that runs this component's object; game code reaches the engine through it.
    Engine& engine() const;
    const LifeToken& lifeToken() const { return life_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an active object, created, started or about to be, and not destroyed.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // --- timed routines (see Routine.h) ---
    void startRoutine(const Routine& r);
    void stopRoutine(const Routine& r);
    void stopAllRoutines();

    // --- delayed calls by name, in game time ---
    // A method must be registered under its name before it can be called by name.
    void registerMethod(std::string name, std::function<void()> fn);
    bool callMethod(std::string_view name);  // false when no such method is registered
    void invoke(std::string_view name, double delay);
    void invokeRepeating(std::string_view name, double firstDelay, double period);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();  // every pending call of this component
    bool isInvoking(std::string_view name) const;

protected:
    // For a component that outlives scene loads: while `first` (the live one so far) stands,
    // this later copy removes its own object and the call returns false; otherwise this one's
    // object survives every load from now on and the call returns true.
    bool keepAcrossLoadsUnless(const Component* first);

    // The three steps' default bodies tell the engine the step is not overridden, so the
    // frame walks past this component for it from then on; overrides never call them.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() { defaultSteps_ |= kPhysicsStep; }
    virtual void onUpdate() { defaultSteps_ |= kUpdateStep; }
    virtual void onLateUpdate() { defaultSteps_ |= kLateUpdateStep; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

public:
    virtual void onTriggerEnter(GameObject& /*other*/) {}

private:
    friend class Engine;
    friend class GameObject;
    GameObject* object_ = nullptr;
    LifeToken life_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyed_ = false;
    // Its object is active in the hierarchy and not destroyed; kept here by the object, so the
    // frame's loops read only the component.
    bool objectLive_ = true;
    enum StepBit : unsigned char { kPhysicsStep = 1, kUpdateStep = 2, kLateUpdateStep = 4 };
    unsigned char defaultSteps_ = 0;  // the StepBits whose default body has run
    unsigned char listed_ = 0;        // the StepBits whose step list holds it
    std::uint64_t order_ = 0;         // its place in the creation order
    struct Method {
        std::string name;
        std::function<void()> fn;
    };
    std::vector<Method> methods_;
};

}  // namespace engine
