#pragma once
// The engine: owns the scene objects, the clock, the scenes, the preferences, the random
// generator and the services, and runs the frame.
//
// Frame order (Engine::runFrame):
//   1. pending starts (components created since the last frame, in creation order)
//   2. physics steps, as many as the accumulated game time allows; each step:
//        every component's onPhysicsStep, then trigger detection and onTriggerEnter
//   3. input events (pointer, keys)
//   4. onUpdate of every component
//   5. timed routines and delayed calls whose time has come
//   6. tweens
//   7. time-based data (particles, clip animation)
//   8. onLateUpdate of every component
//   9. render
//  10. end of frame: destroyed objects get onDisable/onDestroy and are freed (handles to them
//      read empty from now on), then scene loads and unloads are applied
// One engine is current at a time; game code reaches it through Engine::current().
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
#include "engine/Time.h"

namespace engine {

class Engine {
public:
    struct Config {
        std::uint64_t seed = 1;
        std::filesystem::path dataDir;  // empty: preferences in memory only
        float physicsStep = 0.02f;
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

    // The service of type T, made on first use.
    template <class T>
    T& system() {
        for (auto& [type, s] : systems_)
            if (type == typeid(T)) return static_cast<T&>(*s);
        systems_.emplace_back(typeid(T), std::make_unique<T>(*this));
        return static_cast<T&>(*systems_.back().second);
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
    // Runs the destruction steps of everything destroyed so far and frees it (end of frame).
    void freeDestroyed();

    // Called by GameObject and Component.
    void componentAdded(Component& c);
    void objectActivationChanged(GameObject& o, bool nowActive);
    void componentEnabledChanged(Component& c);
    void startRoutine(Component& owner, const Routine& r);
    void stopRoutine(const Routine& r);
    void stopRoutines(const Component& owner);
    void invoke(Component& target, std::string_view name, double delay, double period);
    void cancelInvoke(const Component& target, std::string_view name);
    bool isInvoking(const Component& target, std::string_view name) const;
    bool canStep(const Component& c) const;

private:
    void create(Component& c);
    void ensureStarted(Component& c);
    void runPendingStarts();
    void physicsSteps();
    template <class Step>
    void stepAll(Step step);
    void runRoutinesAndCalls();
    void resume(const std::shared_ptr<Routine::State>& s);
    void finalize(Component& c);
    void markDestroyed(GameObject& o);

    Config config_;
    Time time_;
    SceneManager scenes_;
    Preferences prefs_;
    Random random_;
    // Services may be made while the frame runs another service's hook, so the frame walks
    // them by index, never by iterator.
    template <class Hook>
    void eachSystem(Hook hook) {
        for (std::size_t i = 0; i < systems_.size(); ++i) hook(*systems_[i].second);
    }
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                 // creation order: the step order
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;
    int buildDepth_ = 0;
    int buildScene_ = 0;
    bool anyDestroyed_ = false;
    bool shutDown_ = false;

    std::vector<std::shared_ptr<Routine::State>> routines_;
    struct DelayedCall {
        Component* target;
        std::string name;
        double due;
        double period;  // 0: once
        bool cancelled;
    };
    std::vector<DelayedCall> calls_;
};

}  // namespace engine
