#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

Engine& Component::engine() const {
    return object_->engine();
}

// A destroyed first no longer counts, so the new copy takes its place. After false this object is
// only marked, and the caller's code still runs to its end.
bool Component::keepAcrossLoadsUnless(const Component* first) {
    if (first && first != this && !first->gameObject().isDestroyed()) {
        engine().destroy(gameObject());
        return false;
    }
    engine().dontDestroyOnLoad(gameObject());
    return true;
}

Transform& Component::transform() const {
    return object_->transform();
}

// Sets the flag before telling the engine, which reads it to choose onEnable or onDisable.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    object_->engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return object_->engine().canStep(*this);
}

void Component::startRoutine(const Routine& r) {
    if (!created_ || destroyed_ || object_->isDestroyed() || !object_->activeInHierarchy()) {
        warn("a routine cannot start on the inactive object " + object_->name);
        return;
    }
    object_->engine().scheduler_.start(*this, r);
}
void Component::stopRoutine(const Routine& r) {
    object_->engine().scheduler_.stop(r);
}
void Component::stopAllRoutines() {
    object_->engine().scheduler_.stopAll(*this);
}

// Registering a name again replaces its function.
void Component::registerMethod(std::string name, std::function<void()> fn) {
    for (Method& m : methods_)
        if (m.name == name) {
            m.fn = std::move(fn);
            return;
        }
    methods_.push_back({std::move(name), std::move(fn)});
}

bool Component::callMethod(std::string_view name) {
    for (Method& m : methods_)
        if (m.name == name) {
            m.fn();
            return true;
        }
    return false;
}

// A single call takes the repeating path with a period of 0, so the destroyed check there covers
// it too.
void Component::invoke(std::string_view name, double delay) {
    invokeRepeating(name, delay, 0.0);
}

void Component::invokeRepeating(std::string_view name, double firstDelay, double period) {
    // A destroyed component gets no calls.
    if (destroyed_ || object_->isDestroyed()) return;
    object_->engine().scheduler_.invoke(*this, name, firstDelay, period);
}

void Component::cancelInvoke(std::string_view name) {
    object_->engine().scheduler_.cancel(*this, name);
}
void Component::cancelInvoke() {
    object_->engine().scheduler_.cancel(*this, {});
}

bool Component::isInvoking(std::string_view name) const {
    return object_->engine().scheduler_.isInvoking(*this, name);
}

}  // namespace engine
