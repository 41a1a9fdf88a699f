#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/AnimationSystem.h"

namespace engine {

bool Animator::ready() {
    if (!controller || controller->states.empty()) return false;
    // Only the address is compared, so a controller's parameters and states must not be added or
    // removed once it is bound: values_ and channels_ are sized for them here.
    if (bound_ != controller.get()) reset();
    return true;
}

void Animator::reset() {
    bound_ = controller.get();
    values_.clear();
    channels_.clear();
    state_ = 0;
    time_ = 0.0f;
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) values_.push_back(p.defaultValue);
    // A state without a clip keeps an empty list, so channels_ stays parallel to the states. The
    // mixer itself is not cleared; bind() finds its channels for the same target and property
    // again.
    channels_.resize(controller->states.size());
    for (std::size_t i = 0; i < controller->states.size(); ++i)
        if (const auto& clip = controller->states[i].clip)
            mixer_.bind(gameObject(), *clip, channels_[i]);
    const int n = static_cast<int>(controller->states.size());
    // std::max keeps clamp's bounds in order even with no states.
    state_ = std::clamp(controller->defaultState, 0, std::max(0, n - 1));
}

void Animator::setValue(std::string_view name, float value) {
    if (!ready()) return;
    const int i = controller->findParameter(name);
    if (i < 0) {
        warn("animator on " + gameObject().name + " has no parameter " + std::string(name));
        return;
    }
    values_[static_cast<std::size_t>(i)] = value;
}

float Animator::getValue(std::string_view name) const {
    if (!controller || bound_ != controller.get()) {
        // Not run yet: the controller's default.
        const int i = controller ? controller->findParameter(name) : -1;
        return i < 0 ? 0.0f : controller->parameters[static_cast<std::size_t>(i)].defaultValue;
    }
    const int i = controller->findParameter(name);
    return i < 0 ? 0.0f : values_[static_cast<std::size_t>(i)];
}

void Animator::setTrigger(std::string_view name) {
    setValue(name, 1.0f);
}

void Animator::resetTrigger(std::string_view name) {
    setValue(name, 0.0f);
}

std::string_view Animator::currentStateName() const {
    if (!controller || controller->states.empty()) return {};
    const int n = static_cast<int>(controller->states.size());
    // Before binding, this is the state that reset() would choose.
    const int i =
        bound_ == controller.get() ? state_ : std::clamp(controller->defaultState, 0, n - 1);
    return controller->states[static_cast<std::size_t>(i)].name;
}

// Needs a bound controller, since state_ is an index into its states.
float Animator::stateLength() const {
    const auto& clip = controller->states[static_cast<std::size_t>(state_)].clip;
    return clip ? clip->length() : 0.0f;
}

float Animator::normalizedTime() const {
    if (!controller || bound_ != controller.get()) return 0.0f;
    const float len = stateLength();
    return len > 0.0f ? time_ / len : 0.0f;
}

bool Animator::play(std::string_view state, float normalized) {
    if (!ready()) return false;
    const int i = controller->findState(state);
    if (i < 0) return false;
    state_ = i;
    // 0.5 in a clip of 2 seconds starts at 1 second; a state without a clip has length 0 and
    // starts at 0.
    time_ = normalized * stateLength();
    return true;
}

bool Animator::holds(const AnimatorCondition& c) const {
    const int i = controller->findParameter(c.parameter);
    // An unknown parameter fails the condition, which also lets update() use the index of a
    // condition that held without checking it.
    if (i < 0) return false;
    const float v = values_[static_cast<std::size_t>(i)];
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0.0f;
        case AnimatorConditionMode::IfNot:
            return v == 0.0f;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            // Both sides are cut to whole numbers, so 2.9 equals 2.
            return static_cast<int>(v) == static_cast<int>(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return static_cast<int>(v) != static_cast<int>(c.threshold);
    }
    return false;
}

void Animator::update(float dt) {
    if (!ready()) return;
    time_ += dt * speed * controller->states[static_cast<std::size_t>(state_)].speed;
    for (const AnimatorTransition& t : controller->transitions) {
        if (t.from != state_) continue;
        // Measured on unwrapped time: a looping clip of 2 seconds reaches exit time 1.5 after 3
        // seconds, in its second run. With no length the normalized time stays 0.
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        // With no conditions this is true, so the exit time alone decides, or the transition is
        // taken at once.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const auto& c) { return holds(c); }))
            continue;
        // The triggers this transition used are spent.
        for (const AnimatorCondition& c : t.conditions) {
            const int i = controller->findParameter(c.parameter);
            if (controller->parameters[static_cast<std::size_t>(i)].type ==
                AnimatorParameterType::Trigger)
                values_[static_cast<std::size_t>(i)] = 0.0f;
        }
        // The new state starts at 0, without the time by which the old one overshot. The break
        // matters: otherwise later transitions would be tested against the new state in the same
        // pass.
        state_ = t.to;
        time_ = 0.0f;
        break;
    }
    const auto& s = controller->states[static_cast<std::size_t>(state_)];
    // Nothing is written, so the object keeps the pose it has.
    if (!s.clip) return;
    const WrapMode wrap = s.clip->wrapMode == WrapMode::Default ? WrapMode::Once : s.clip->wrapMode;
    const auto& ch = channels_[static_cast<std::size_t>(state_)];
    mixer_.beginFrame();
    // A single state at weight 1 takes the whole share, leaving nothing of the rest pose on the
    // channels it drives.
    mixer_.addLayerWeight(ch, 1.0f);
    mixer_.blend(*s.clip, ch, AnimationClip::wrapTime(time_, s.clip->length(), wrap), 1.0f);
    mixer_.endLayer();
    mixer_.apply();
}

// Clearing bound_ makes the next use reset, so parameters set or states played before enabling are
// dropped.
void Animator::onEnable() {
    gameObject().engine().system<AnimationSystem>().add(*this);
    // Shown again, an animator starts over (the controller binds at its first use).
    bound_ = nullptr;
}

void Animator::onDisable() {
    gameObject().engine().system<AnimationSystem>().remove(*this);
}

}  // namespace engine
