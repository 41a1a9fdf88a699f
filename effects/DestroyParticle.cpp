/*
 * Registers the removal by name at creation, so the start can schedule it.
 */
#include "effects/DestroyParticle.h"

void DestroyParticle::onCreate() {
    registerMethod("DestroyObject", [this] { engine().destroy(gameObject()); });
}

void DestroyParticle::onStart() {
    invoke("DestroyObject", destroyTime);
}
