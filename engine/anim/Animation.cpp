/*
 * Plays named clip states and mixes the enabled ones into one pose a frame. While the component is
 * enabled, AnimationSystem calls update(), which binds states on their first run, moves their
 * times, hands the Blend states to the mixer layer by layer and then the Additive ones, and writes
 * the pose. Only after that are finished Once states switched off, so their last frame is still
 * shown.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <optional>

#include "engine/Engine.h"
#include "engine/anim/AnimationSystem.h"

namespace engine {

namespace {
bool ranOut(const AnimationState& s) {
    if (s.effectiveWrapMode() != WrapMode::Once) return false;
    // With negative speed the end is time 0: in a clip of length 2, a forward state ends at 2.1
    // and a backward one at -0.1.
    return s.speed >= 0.0f ? s.time >= s.length() : s.time <= 0.0f;
}
}  // namespace

AnimationState& Animation::addClip(std::shared_ptr<const AnimationClip> c, std::string_view name) {
    if (!c)
        c = std::make_shared<const AnimationClip>(std::string(name));  // a state that holds still
    // The name is copied before `c` is moved from, as it may come from the clip itself.
    std::string n(name.empty() ? std::string_view(c->name) : name);
    auto state = std::make_unique<AnimationState>(n, std::move(c));
    auto it =
        std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == n; });
    // The replaced state is destroyed, so pointers to it go stale; the new one starts disabled and
    // unbound in the same place.
    if (it != states_.end()) {
        *it = std::move(state);
        return **it;
    }
    states_.push_back(std::move(state));
    return *states_.back();
}

AnimationState* Animation::find(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState* Animation::state(std::string_view name) {
    return find(name);
}

bool Animation::play(std::string_view name) {
    // The default state is looked up by the clip's own name, so a state added for it under another
    // name is not found.
    if (name.empty()) {
        if (!clip) return false;
        name = clip->name;
    }
    AnimationState* s = find(name);
    if (!s) return false;
    for (const auto& other : states_)
        if (other.get() != s && other->layer == s->layer) {
            other->enabled = false;
            other->time = 0.0f;
        }
    // Tested before `enabled` is set: a playing state goes on, while a stopped one loses whatever
    // time it was given.
    if (!s->enabled) s->time = 0.0f;
    s->enabled = true;
    s->weight = 1.0f;
    return true;
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = find(name)) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

void Animation::stop() {
    for (const auto& s : states_) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = find(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::update(float dt) {
    for (const auto& s : states_) {
        if (!s->enabled) continue;
        // Paths are resolved once per state, so an object added under the root later is not picked
        // up by a state already bound.
        if (!s->bound_) {
            mixer_.bind(gameObject(), s->clip(), s->channels_);
            s->bound_ = true;
        }
        s->time += s->speed * dt;
    }
    mixer_.beginFrame();
    // Blend layers from the highest down: each takes its share of what the ones above left.
    std::optional<int> above;
    // Each pass picks the highest layer strictly below the last one: states on layers 5, 2, 2 and
    // 0 give the passes 5, 2 and 0.
    for (;;) {
        std::optional<int> layer;
        for (const auto& s : states_)
            if (s->enabled && s->blendMode == AnimationBlendMode::Blend &&
                (!above || s->layer < *above))
                layer = std::max(layer.value_or(s->layer), s->layer);
        if (!layer) break;
        // The whole layer's weights must be summed before its first blend(), which divides by that
        // sum.
        for (const auto& s : states_)
            if (s->enabled && s->blendMode == AnimationBlendMode::Blend && s->layer == *layer)
                mixer_.addLayerWeight(s->channels_, s->weight);
        for (const auto& s : states_)
            if (s->enabled && s->blendMode == AnimationBlendMode::Blend && s->layer == *layer)
                mixer_.blend(s->clip(), s->channels_, s->clipTime(), s->weight);
        mixer_.endLayer();
        above = layer;
    }
    for (const auto& s : states_)
        if (s->enabled && s->blendMode == AnimationBlendMode::Additive)
            mixer_.additive(s->clip(), s->channels_, s->clipTime(), s->weight);
    mixer_.apply();
    // A Once state ends after showing its last frame.
    for (const auto& s : states_)
        if (s->enabled && ranOut(*s)) {
            s->enabled = false;
            s->time = 0.0f;
        }
}

void Animation::onEnable() {
    gameObject().engine().system<AnimationSystem>().add(*this);
    if (playAutomatically && clip) {
        // A state that exists already is kept, with its speed, layer and other settings.
        if (!find(clip->name)) addClip(clip);
        play();
    }
}

void Animation::onDisable() {
    gameObject().engine().system<AnimationSystem>().remove(*this);
}

}  // namespace engine
