#pragma once
// The engine: owns the scene objects, the clock, the scenes, the preferences, the random
// generator and the services, and runs the frame. This header is the whole contract between the
// engine and what runs on it; the lifecycle of a component is in Component.h.
//
// Frame order (Engine::runFrame), components in creation order, services in service order:
//   1. pending starts: onStart of components created since the last frame
//   2. physics steps, as many as the accumulated game time allows (at most
//      Time::maxPhysicsStepsPerFrame); each step:
//        a. beforePhysicsStep of every service
//        b. onPhysicsStep of every component
//        c. physicsStep of every service: trigger detection, then onTriggerEnter
//   3. afterPhysicsSteps of every service (once a frame, steps or not)
//   4. input of every service: pointer events reach the components
//   5. onUpdate of every component
//   6. timed routines whose wait is over, then delayed calls that are due (Scheduler.h)
//   7. tweens of every service
//   8. advance of every service: time-based data (particles, clip animation, audio)
//   9. onLateUpdate of every component
//  10. render of every service: what the picture needs (camera order)
//  11. end of frame: destroyed objects get onDisable/onDestroy and are freed (handles to them
//      read empty from now on), then scene loads and unloads are applied
//  12. endOfFrame of every service
// runFrame returns then, and the backend draws the picture from what the frame left.
//
// Service order: the engine's own services run in the order of kServiceOrder in Engine.cpp
// (game actions, pointer events, physics, tweens, rendering data, clip animation, audio, debug
// tuning), whenever each was first asked for; every other service (the backend's, the game's)
// runs after them, in the order it was first asked for.
//
// One engine is current at a time. Game code reaches it through its component (engine());
// Engine::current() is for code with no component at hand (a coroutine's wait).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectTemplate.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace engine {

class Engine {
public:
    struct Config {
        std::uint64_t seed = 1;
        std::filesystem::path dataDir;  // empty: preferences in memory only
        float physicsStep = Time::kDefaultPhysicsStep;
    };
    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    Time& time() { return time_; }
    SceneManager& scenes() { return scenes_; }
    Preferences& prefs() { return prefs_; }
    Random& random() { return random_; }
    const Config& config() const { return config_; }

    // The service of type T, made on first use and put at its place in the service order.
    template <class T>
    T& system() {
        if (T* s = findSystem<T>()) return *s;
        return static_cast<T&>(addSystem(typeid(T), std::make_unique<T>(*this)));
    }
    template <class T>
    T* findSystem() {
        for (auto& [type, s] : systems_)
            if (type == typeid(T)) return static_cast<T*>(s.get());
        return nullptr;
    }

    // --- objects ---
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const ObjectTemplate& t, const Vec3& position = Vec3(0.0f),
                            const Quat& rotation = Quat(1, 0, 0, 0), GameObject* parent = nullptr);
    // Marks the object and its children destroyed now; they are freed at the end of the frame.
    void destroy(GameObject& object);
    // Destroys one component (at the end of the frame, like an object).
    void destroy(Component& component);
    void dontDestroyOnLoad(GameObject& object);
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;  // active objects only
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t liveObjectCount() const;

    // Groups the making of many objects: their components are created (in order) only when the
    // outermost build ends, so every component of a scene is created before any of them starts.
    void beginBuild(int sceneId);
    void endBuild();

    // --- the frame ---
    void runFrame(double realSeconds);
    // Applies pending scene requests now (used once at start-up, before the first frame).
    void applySceneRequests();
    // Every live component gets onDisable and onDestroy, so what they save is saved.
    void shutdown();
    // Whether a component gets steps and callbacks now; for the services' loops.
    bool canStep(const Component& c) const {
        return c.created_ && !c.destroyed_ && c.enabled_ && c.objectLive_;
    }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    // Called by GameObject and Component.
    void componentAdded(Component& c);
    void objectActivationChanged(GameObject& o, bool nowActive);
    void componentEnabledChanged(Component& c);
    // Runs the destruction steps of everything destroyed so far and frees it (end of frame).
    void freeDestroyed();

    EngineSystem& addSystem(std::type_index type, std::unique_ptr<EngineSystem> s);
    void create(Component& c);
    void ensureStarted(Component& c);
    void runPendingStarts();
    void physicsSteps();
    // One step for every component that has it, in creation order.
    template <class Step>
    void stepAll(std::vector<Component*>& steppers, unsigned char stepBit, Step step);
    // Puts a component whose object came alive back on the step lists it left, in its place.
    void relist(Component& c);
    void relistIn(std::vector<Component*>& steppers, unsigned char stepBit, Component& c);
    void finalize(Component& c);
    void markDestroyed(GameObject& o);
    // Stops the routines and cancels the delayed calls of a component that is going.
    void forget(const Component& c);

    Config config_;
    Time time_;
    SceneManager scenes_;
    Preferences prefs_;
    Random random_;
    Scheduler scheduler_{time_};
    // Services may be made while the frame runs another service's hook, so the frame walks
    // them by index, never by iterator; one put at or before the service being walked moves
    // that walk on by one.
    template <class Hook>
    void eachSystem(Hook hook) {
        for (walking_ = 0; walking_ < order_.size(); ++walking_) hook(*order_[walking_].second);
        walking_ = kNotWalking;
    }
    static constexpr std::size_t kNotWalking = SIZE_MAX;
    // In the order first asked for, for look-ups; `order_` holds them in the service order.
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    std::vector<std::pair<std::size_t, EngineSystem*>> order_;  // with each one's rank
    std::size_t walking_ = kNotWalking;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order: the step order
    // components_ less those found to leave the step at its default, one list per step, and
    // less those whose object is inactive (most of a scene's pooled and hidden objects), which
    // leave when a pass meets them and come back when the object comes alive.
    std::vector<Component*> physicsSteppers_, updaters_, lateUpdaters_;
    // The step pass under way: its list, the place it is at and where it ends.
    struct StepPass {
        std::vector<Component*>* steppers = nullptr;
        std::size_t index = 0;
        std::size_t end = 0;
    };
    StepPass pass_;
    std::uint64_t nextOrder_ = 0;
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;
    int buildDepth_ = 0;
    int buildScene_ = 0;
    bool anyDestroyed_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
