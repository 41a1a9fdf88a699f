/*
 * Lists a light in the engine's Rendering system while it is enabled and takes its direction from
 * its transform.
 */
#include "engine/render/Light.h"

#include "engine/Engine.h"
#include "engine/render/Rendering.h"

namespace engine {

Vec3 Light::direction() const {
    return transform().forward();
}

void Light::onEnable() {
    gameObject().engine().system<Rendering>().add(*this);
}

void Light::onDisable() {
    gameObject().engine().system<Rendering>().remove(*this);
}

}  // namespace engine
