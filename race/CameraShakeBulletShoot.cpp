/*
 * Sets the shake trigger on the linked animator, or does nothing without one.
 */
#include "race/CameraShakeBulletShoot.h"

#include "engine/anim/Animator.h"

void CameraShakeBulletShoot::ShakeCamera() {
    if (engine::Animator* animator = CamerShakeAnimator.get()) animator->setTrigger(kShakeTrigger);
}
