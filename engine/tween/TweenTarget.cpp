/*
 * Decides whether the thing a tween runs on still exists, from a weak life token and an optional
 * destroyed test.
 */
#include "engine/tween/TweenTarget.h"

namespace engine {

namespace {
bool objectDestroyed(const void* p) {
    return static_cast<const GameObject*>(p)->isDestroyed();
}
}  // namespace

TweenTarget::TweenTarget(GameObject& object)
    : key_(&object),
      life_(object.lifeToken().watch()),
      watched_(&object),
      isDestroyed_(objectDestroyed) {}

TweenTarget::TweenTarget(Component& component)
    : key_(&component.gameObject()),
      life_(component.lifeToken().watch()),
      watched_(&component.gameObject()),
      isDestroyed_(objectDestroyed) {}

bool TweenTarget::alive() const {
    if (!key_) return true;
    // Tested before isDestroyed_, which reads through the raw pointer watched_.
    if (life_.expired()) return false;
    return !(isDestroyed_ && isDestroyed_(watched_));
}

}  // namespace engine
