/*
 * Samples keyframe curves and folds a running playback time into a clip's range. A player first
 * gets the clip time from wrapTime(), then each curve is evaluated there; addCurve() sorts the
 * keys because evaluate() finds them by binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec4 AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return Vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above leave only times strictly inside the keys, so `next` is neither the
    // first key nor the end. Keys at 1 and 3 with time 1.5 give f = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

void AnimationClip::addCurve(std::string path, AnimatedProperty property,
                             std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!keys.empty()) length_ = std::max(length_, keys.back().time);
    curves_.push_back({std::move(path), property, std::move(keys)});
}

float AnimationClip::wrapTime(float time, float length, WrapMode mode) {
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            const float t = std::fmod(time, length);
            // fmod keeps the sign: with length 2, time -0.5 becomes 1.5.
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(std::abs(time), 2.0f * length);
            // With length 2, time 3 is on the way back and samples 1.
            return t > length ? 2.0f * length - t : t;
        }
        case WrapMode::Default:
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, length);
}

}  // namespace engine
