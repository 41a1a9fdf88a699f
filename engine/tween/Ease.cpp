#include "engine/tween/Ease.h"

#include <glm/gtx/easing.hpp>

namespace engine {

float applyEase(Ease curve, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:  // slows evenly from twice the mean pace to rest
            return glm::quadraticEaseOut(t);
        case Ease::OutExpo:
            return glm::exponentialEaseOut(t);
        case Ease::InOutSine:
            return glm::sineEaseInOut(t);
        case Ease::InOutBounce:
            // glm's own in-out bounce runs its first half backwards (it starts at 0.5), so it is
            // put together here from the in and out halves.
            return t < 0.5f ? 0.5f * glm::bounceEaseIn(2.0f * t)
                            : 0.5f * glm::bounceEaseOut(2.0f * t - 1.0f) + 0.5f;
        case Ease::InBack:
            return glm::backEaseIn(t);
        case Ease::OutBack:
            return glm::backEaseOut(t);
        case Ease::InOutBack:
            return glm::backEaseInOut(t);
    }
    return t;
}

}  // namespace engine
