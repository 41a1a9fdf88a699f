/*
 * Turns the object toward its target each frame; without one the rotation stays.
 */
#include "effects/LookAtCamera.h"

void LookAtCamera::onUpdate() {
    if (const engine::GameObject* t = target.get()) transform().lookAt(t->transform().position());
}
