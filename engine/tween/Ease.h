#pragma once
// Named easing curves: how a tween's progress in [0, 1] maps to its share of the way. Exponential
// ease-out is the default of every tween.
namespace engine {

enum class Ease { Linear, OutQuad, OutExpo, InOutSine, InOutBounce, InBack, OutBack, InOutBack };

// The curve at t, with t clamped to [0, 1]; exactly 0 at 0 and exactly 1 at 1. The back curves
// overshoot in between (below 0 or above 1).
float applyEase(Ease curve, float t);

}  // namespace engine
