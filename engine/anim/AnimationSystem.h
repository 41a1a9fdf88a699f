#pragma once
// Advances every enabled Animation and Animator on an active object in the advance() step of
// the frame (after updates, routines and tweens; before the after-frame steps), in game time.
#include <vector>

#include "engine/EngineSystem.h"

namespace engine {

class Engine;
class Animation;
class Animator;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);

    void add(Animation& a) { animations_.push_back(&a); }
    void remove(Animation& a);
    void add(Animator& a) { animators_.push_back(&a); }
    void remove(Animator& a);
    const std::vector<Animation*>& animations() const { return animations_; }
    const std::vector<Animator*>& animators() const { return animators_; }

    void advance() override;

private:
    Engine& engine_;
    std::vector<Animation*> animations_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
