/*
 * Sets up the clips at start, then turns the player's sideways step into a time in each lean clip
 * on every update. leftRightAnimation must be set before the start, because the lean states are
 * looked up only there.
 */
#include "effects/AnimationHandling.h"

#include "engine/anim/Animation.h"
#include "race/PlayerController.h"

namespace {
void holdAsLean(engine::AnimationState* s) {
    if (!s) return;
    s->layer = AnimationHandling::kLeanLayer;
    s->blendMode = engine::AnimationBlendMode::Additive;
    s->wrapMode = engine::WrapMode::ClampForever;
    s->enabled = true;
    s->weight = 1.0f;
}
}  // namespace

void AnimationHandling::onStart() {
    anim = gameObject().getComponent<engine::Animation>();
    engine::Animation* player = anim.get();
    if (!player) return;
    if (leftRightAnimation) {
        leanLeft = player->state("LEFT");
        leanRight = player->state("RIGHT");
        holdAsLean(leanLeft);
        holdAsLean(leanRight);
    }
    animationSpeed = kRidingSpeed;
    initialAnimSpeed = kRidingSpeed;
    MAX_ANIMATION_SPEED = 1.0f;
    accel = 0.1f;
    timeAccel = 4.0f;
    if (engine::AnimationState* riding = player->state("RIDING")) {
        riding->speed = initialAnimSpeed;
        riding->wrapMode = engine::WrapMode::Loop;
    }
}

void AnimationHandling::onUpdate() {
    // The lean states belong to the Animation, so they are touched only while it exists.
    if (!leftRightAnimation || !anim.get()) return;
    const PlayerController* car = PlayerController::instance.get();
    if (!car) return;
    inputSteer = car->xPos * kSteerToLean;
    // The clips get opposite times: xPos 0.1 puts RIGHT at 0.6 and LEFT at -0.6, which its clamp
    // mode has to absorb.
    if (leanLeft) leanLeft->setNormalizedTime(-inputSteer);
    if (leanRight) leanRight->setNormalizedTime(inputSteer);
}
