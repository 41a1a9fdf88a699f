#pragma once
// What a tween runs on. A tween ends silently (no more writes, no completion) as soon as its
// target is destroyed or freed, and Tweens::isTweening / Tweens::kill find tweens by it. A
// component stands for its scene object, so every tween on anything of one object is "on that
// object"; anything else with a lifeToken() (an interface element, say) stands for itself and,
// if it has isDestroyed(), ends its tweens from the moment that reads true.
#include <memory>
#include <type_traits>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

class TweenTarget {
public:
    // On nothing: the tween runs to its end and no object finds it.
    TweenTarget() = default;
    TweenTarget(GameObject& object);  // NOLINT: an object converts to a target
    // The component's object; the tween also ends once the component itself is freed.
    TweenTarget(Component& component);  // NOLINT
    template <class T>
    requires(!std::is_base_of_v<Component, T> && !std::is_same_v<T, GameObject> &&
             requires(const T& t) { t.lifeToken().watch(); }) TweenTarget(T& thing)  // NOLINT
        : key_(&thing), life_(thing.lifeToken().watch()) {
        if constexpr (requires { thing.isDestroyed(); }) {
            watched_ = &thing;
            isDestroyed_ = [](const void* p) { return static_cast<const T*>(p)->isDestroyed(); };
        }
    }

    // Neither destroyed nor freed; always true on nothing.
    bool alive() const;
    // What tweens are found by; null on nothing.
    const void* key() const { return key_; }

private:
    const void* key_ = nullptr;
    std::weak_ptr<const void> life_;
    const void* watched_ = nullptr;
    bool (*isDestroyed_)(const void*) = nullptr;
};

}  // namespace engine
