/*
 * Steps the registered players by one shared game-time delta, Animations before Animators, so if
 * both drive the same property of an object the Animator's value stands. The lists hold plain
 * pointers, which the players' onDisable() takes out again.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/Engine.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

namespace {
// Up to this many players of each kind register without a reallocation.
constexpr std::size_t kReserve = 256;
}

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    animations_.reserve(kReserve);
    animators_.reserve(kReserve);
}

void AnimationSystem::remove(Animation& a) {
    std::erase(animations_, &a);
}
void AnimationSystem::remove(Animator& a) {
    std::erase(animators_, &a);
}

void AnimationSystem::advance() {
    const float dt = engine_.time().deltaTime;
    // Sampling writes poses only; it never enables or disables components.
    for (Animation* a : animations_)
        if (!a->gameObject().isDestroyed()) a->update(dt);
    for (Animator* a : animators_)
        if (!a->gameObject().isDestroyed()) a->update(dt);
}

}  // namespace engine
