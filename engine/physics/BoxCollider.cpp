/*
 * Registers the volume with the physics service on enabling, takes it off on disabling, and works
 * out its world box afresh at each call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

OrientedBox BoxCollider::worldBox() const {
    return OrientedBox::fromLocal(transform(), center, size);
}

void BoxCollider::onEnable() {
    gameObject().engine().system<Physics>().add(*this);
}

void BoxCollider::onDisable() {
    if (Physics* physics = gameObject().engine().findSystem<Physics>()) physics->remove(*this);
}

}  // namespace engine
