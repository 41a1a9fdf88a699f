/*
 * Runs the game's objects through their lives and frames. runFrame() advances the clock, starts
 * waiting components, runs the physics steps due, updates, routines, tweens, after-updates and
 * rendering, then frees what was destroyed and applies scene requests. A component enters through
 * componentAdded(), which creates it at once or, inside a build, holds it until the outermost
 * endBuild(). create() puts it in three step lists sorted by creation order; stepAll() walks and
 * prunes them, and relist() puts returning components back. destroy() only marks, and
 * freeDestroyed() does the rest at the end of the frame.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/DebugTuning.h"
#include "engine/GameActions.h"
#include "engine/Log.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Rendering.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Float sums of frame times drift a little; a step is due when this close to its length.
constexpr double kStepEpsilon = 1e-9;
constexpr std::size_t kReserve = 1024;

// The order of the engine's own services within each hook of the frame.
const std::type_index kServiceOrder[] = {
    typeid(GameActions), typeid(UiSystem),        typeid(Physics), typeid(Tweens),
    typeid(Rendering),   typeid(AnimationSystem), typeid(Audio),   typeid(DebugTuning),
};
constexpr std::size_t kUnordered = std::size(kServiceOrder);

std::size_t serviceRank(std::type_index type) {
    for (std::size_t i = 0; i < kUnordered; ++i)
        if (kServiceOrder[i] == type) return i;
    return kUnordered;
}
}  // namespace

Engine::Engine(Config config)
    : config_(std::move(config)), scenes_(*this), prefs_(config_.dataDir), random_(config_.seed) {
    assert(!g_current && "one engine at a time");
    g_current = this;
    time_.fixedDeltaTime = config_.physicsStep;
    for (auto* list : {&components_, &physicsSteppers_, &updaters_, &lateUpdaters_})
        list->reserve(kReserve);
    pendingStart_.reserve(kReserve);
}

// Shutdown comes first, while objects and systems still stand for onDisable and onDestroy. Then
// order_ goes before systems_, since it holds plain pointers to the systems owned there.
Engine::~Engine() {
    shutdown();
    objects_.clear();
    order_.clear();
    systems_.clear();
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current);
    return *g_current;
}

bool Engine::hasCurrent() {
    return g_current != nullptr;
}

EngineSystem& Engine::addSystem(std::type_index type, std::unique_ptr<EngineSystem> s) {
    EngineSystem& added = *s;
    systems_.emplace_back(type, std::move(s));
    const std::size_t rank = serviceRank(type);
    // The first entry of a higher rank, so systems of equal rank keep the order in which they were
    // added.
    auto at =
        std::find_if(order_.begin(), order_.end(), [&](const auto& o) { return o.first > rank; });
    // A system may be added while a hook walks order_. An insertion at or before the current place
    // shifts the current system up by one, so the index follows; otherwise that system would run
    // twice. At place 2, an insertion at 1 moves the index to 3.
    if (walking_ != kNotWalking && static_cast<std::size_t>(at - order_.begin()) <= walking_)
        ++walking_;
    order_.emplace(at, rank, &added);
    return added;
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    o.sceneId_ = buildDepth_ > 0 ? buildScene_ : scenes_.activeSceneId();
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
}

GameObject& Engine::instantiate(const ObjectTemplate& t, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    // The build holds creation back until the object has its parent and place, so onCreate sees
    // both. Inside an outer build it waits for that one to end.
    beginBuild(buildDepth_ > 0 ? buildScene_ : scenes_.activeSceneId());
    GameObject& o = t.build(*this);
    if (parent) o.transform().setParent(&parent->transform(), false);
    o.transform().setPosition(position);
    o.transform().setRotation(rotation);
    endBuild();
    return o;
}

// Marks the whole subtree and drops its timed calls, but frees nothing: pointers to these objects
// stay valid until freeDestroyed().
void Engine::markDestroyed(GameObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    for (auto& c : o.components_) {
        c->objectLive_ = false;
        forget(*c);
    }
    for (Transform* ch : o.transform().children()) markDestroyed(ch->gameObject());
}

void Engine::destroy(GameObject& object) {
    markDestroyed(object);
    anyDestroyed_ = true;
}

void Engine::destroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    forget(c);
    anyDestroyed_ = true;
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    object.transform().root()->gameObject().sceneId_ = SceneManager::kSurvivorScene;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

GameObject* Engine::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::size_t Engine::liveObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed_; }));
}

// ---------------------------------------------------------------- lifecycle

void Engine::beginBuild(int sceneId) {
    if (buildDepth_++ == 0) buildScene_ = sceneId;
}

void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    // Objects made by a creation step are created at once, before the rest of this batch.
    std::vector<Component*> batch;
    // Taken out of the member first, because a creation step may open a build of its own and
    // refill pendingCreate_ during the loop.
    batch.swap(pendingCreate_);
    for (Component* c : batch) create(*c);
}

void Engine::componentAdded(Component& c) {
    if (buildDepth_ > 0)
        pendingCreate_.push_back(&c);
    else
        create(c);
}

void Engine::create(Component& c) {
    // A component destroyed while it waited gets no calls at all.
    if (c.destroyed_ || c.object_->destroyed_) return;
    c.created_ = true;
    // Numbers only grow and are given just before the append, so the lists stay sorted by order_;
    // relistIn() needs that for its search.
    c.order_ = nextOrder_++;
    c.listed_ = Component::kPhysicsStep | Component::kUpdateStep | Component::kLateUpdateStep;
    for (auto* list : {&components_, &physicsSteppers_, &updaters_, &lateUpdaters_})
        list->push_back(&c);
    c.onCreate();
    if (canStep(c)) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
    pendingStart_.push_back(&c);
}

void Engine::objectActivationChanged(GameObject& o, bool nowActive) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.created_ || c.destroyed_) continue;
        if (nowActive && c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.onEnable();
        } else if (!nowActive) {
            // Routines end with the object's activity even when the component is disabled; delayed
            // calls are not cancelled here.
            scheduler_.stopAll(c);
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.onDisable();
            }
        }
    }
}

// On an inactive object the flag alone changes; objectActivationChanged() reads it when the object
// comes back.
void Engine::componentEnabledChanged(Component& c) {
    if (!c.created_ || c.destroyed_ || c.object_->destroyed_ || !c.object_->activeInHierarchy())
        return;
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void Engine::ensureStarted(Component& c) {
    if (c.started_) return;
    // Set before the call, so a start that leads back here does not run again.
    c.started_ = true;
    c.onStart();
}

void Engine::runPendingStarts() {
    // Starts may make objects whose components join the list; they start in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // One that cannot step now leaves the list unstarted; stepAll() starts it before its first
        // step.
        if (canStep(*c)) ensureStarted(*c);
    }
    pendingStart_.clear();
}

// Walks one step list in creation order, starting late components on the way and dropping those
// that are inactive or only have the default step. pass_ exposes the position so that relistIn()
// can correct it during the walk.
template <class Step>
void Engine::stepAll(std::vector<Component*>& steppers, unsigned char stepBit, Step step) {
    // Components added during the pass wait for the next one; one whose object comes alive
    // during it goes back in its place and is stepped if that place is still ahead.
    pass_ = {&steppers, 0, steppers.size()};
    bool anyDefault = false;
    while (pass_.index < pass_.end) {
        Component& c = *steppers[pass_.index];
        // Off the list while its object is inactive or gone; relist() puts it back.
        if (!c.objectLive_) {
            c.listed_ &= static_cast<unsigned char>(~stepBit);
            steppers.erase(steppers.begin() + static_cast<std::ptrdiff_t>(pass_.index));
            --pass_.end;
            continue;
        }
        // Advanced before the step runs, so pass_.index is the next place to visit when relistIn()
        // compares against it.
        ++pass_.index;
        // Its default step ran, so it has started and would do nothing here.
        if (c.defaultSteps_ & stepBit) {
            anyDefault = true;
            continue;
        }
        if (!canStep(c)) continue;
        ensureStarted(c);
        // Asked again, since onStart may have disabled or destroyed it.
        if (canStep(c)) step(c);
    }
    pass_ = {};
    // Removed after the walk, in one sweep, so no place shifts under pass_.
    if (anyDefault)
        std::erase_if(steppers,
                      [&](const Component* c) { return (c->defaultSteps_ & stepBit) != 0; });
}

void Engine::relist(Component& c) {
    if (!c.created_ || c.destroyed_) return;
    relistIn(physicsSteppers_, Component::kPhysicsStep, c);
    relistIn(updaters_, Component::kUpdateStep, c);
    relistIn(lateUpdaters_, Component::kLateUpdateStep, c);
}

void Engine::relistIn(std::vector<Component*>& steppers, unsigned char stepBit, Component& c) {
    if ((c.listed_ | c.defaultSteps_) & stepBit) return;
    c.listed_ |= stepBit;
    const auto at = std::lower_bound(
        steppers.begin(), steppers.end(), c.order_,
        [](const Component* listed, std::uint64_t order) { return listed->order_ < order; });
    const auto place = static_cast<std::size_t>(at - steppers.begin());
    steppers.insert(at, &c);
    if (pass_.steppers != &steppers) return;
    // With index 3, a component put back at place 1 moves the rest up, so index becomes 4 and
    // nothing is stepped twice; at place 3 or later it is still ahead and can get its step in this
    // pass.
    if (place < pass_.index) ++pass_.index;
    ++pass_.end;
}

// ---------------------------------------------------------------- the frame

void Engine::runFrame(double realSeconds) {
    const double real = std::max(0.0, realSeconds);
    time_.realtime += real;
    // realtime takes the full frame, game time the capped one: with a cap of 0.1, a frame of 0.5 s
    // adds 0.5 to realtime and 0.1 times the time scale to time.
    time_.unscaledDeltaTime = static_cast<float>(std::min(real, double(time_.maxFrameTime)));
    time_.deltaTime = time_.unscaledDeltaTime * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    runPendingStarts();
    physicsSteps();
    eachSystem([](EngineSystem& s) { s.afterPhysicsSteps(); });
    eachSystem([](EngineSystem& s) { s.input(); });
    stepAll(updaters_, Component::kUpdateStep, [](Component& c) { c.onUpdate(); });
    scheduler_.run();
    eachSystem([](EngineSystem& s) { s.tweens(); });
    eachSystem([](EngineSystem& s) { s.advance(); });
    stepAll(lateUpdaters_, Component::kLateUpdateStep, [](Component& c) { c.onLateUpdate(); });
    eachSystem([](EngineSystem& s) { s.render(); });
    // Freed only here, so objects destroyed in an earlier step stay in memory through rendering.
    freeDestroyed();
    applySceneRequests();
    eachSystem([](EngineSystem& s) { s.endOfFrame(); });
}

void Engine::physicsSteps() {
    const double step = time_.fixedDeltaTime;
    if (step <= 0.0) return;
    time_.physicsAccumulator += time_.deltaTime;
    int steps = 0;
    // With a step of 0.02 a frame of 0.05 s runs two steps and carries 0.01 over to the next
    // frame.
    while (time_.physicsAccumulator + kStepEpsilon >= step &&
           steps < time_.maxPhysicsStepsPerFrame) {
        // The epsilon can admit a step slightly early, which would leave a tiny negative rest.
        time_.physicsAccumulator = std::max(0.0, time_.physicsAccumulator - step);
        time_.fixedTime += step;
        ++time_.physicsStepCount;
        ++steps;
        eachSystem([](EngineSystem& s) { s.beforePhysicsStep(); });
        stepAll(physicsSteppers_, Component::kPhysicsStep, [](Component& c) { c.onPhysicsStep(); });
        eachSystem([](EngineSystem& s) { s.physicsStep(); });
    }
    // Past the cap the backlog is dropped: a slow frame slows the game instead of spiralling.
    if (time_.physicsAccumulator >= step)
        time_.physicsAccumulator = std::fmod(time_.physicsAccumulator, step);
}

void Engine::applySceneRequests() {
    scenes_.applyRequests();
}

void Engine::forget(const Component& c) {
    scheduler_.stopAll(c);
    scheduler_.cancel(c, {});
}

// ---------------------------------------------------------------- destruction

void Engine::finalize(Component& c) {
    // Clears each flag before its hook, so a second call does nothing, and onDisable comes before
    // onDestroy. A component that was never created gets neither.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    if (c.created_) {
        c.created_ = false;
        c.onDestroy();
    }
}

void Engine::freeDestroyed() {
    if (!anyDestroyed_) return;
    // Destruction steps may destroy more; repeat until nothing new is marked.
    while (anyDestroyed_) {
        // Cleared before the sweep, so a destroy() from a hook sets it again and brings another
        // round.
        anyDestroyed_ = false;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            for (std::size_t j = 0; j < o.components_.size(); ++j) {
                Component& c = *o.components_[j];
                if ((o.destroyed_ || c.destroyed_) && (c.created_ || c.enabledCalled_)) {
                    c.destroyed_ = true;
                    finalize(c);
                }
            }
        }
    }
    auto gone = [](const Component* c) { return c->destroyed_ || c->object_->destroyed_; };
    // The lists hold plain pointers, so they are cleaned before the components themselves are
    // freed.
    for (auto* list : {&components_, &physicsSteppers_, &updaters_, &lateUpdaters_})
        std::erase_if(*list, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(pendingCreate_, gone);
    for (auto& o : objects_) {
        if (o->destroyed_) {
            Transform* parent = o->transform().parent();
            if (parent && !parent->gameObject().destroyed_) {
                auto& sib = parent->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &o->transform()), sib.end());
            }
        } else {
            std::erase_if(o->components_,
                          [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Engine::shutdown() {
    // The destructor also calls this, so an earlier explicit shutdown makes that call do nothing.
    if (shutDown_) return;
    shutDown_ = true;
    // Components destroyed in this frame are not freed yet; they still get their steps here.
    for (std::size_t i = 0; i < components_.size(); ++i) finalize(*components_[i]);
    scheduler_.clear();
}

}  // namespace engine
