/*
 * Holds forces back in force_ until the physics step, applies impulses to the velocity directly,
 * and keeps the body registered while enabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {

float Rigidbody::inverseMass() const {
    // The floor keeps a zero or negative mass from giving an infinite or reversed push.
    return 1.0f / glm::max(mass, kMinMass);
}

void Rigidbody::addForce(const Vec3& force) {
    if (type == BodyType::Dynamic) force_ += force;
}

void Rigidbody::addImpulse(const Vec3& impulse) {
    if (type == BodyType::Dynamic) velocity += impulse * inverseMass();
}

void Rigidbody::onEnable() {
    gameObject().engine().system<Physics>().add(*this);
}

void Rigidbody::onDisable() {
    if (Physics* physics = gameObject().engine().findSystem<Physics>()) physics->remove(*this);
}

}  // namespace engine
