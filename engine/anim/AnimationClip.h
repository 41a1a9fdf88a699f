#pragma once
// Keyframe curves over time for the objects under an animated object: local position, local
// rotation as Euler angles (degrees, see Math.h), local scale and the colour of the object's
// renderer. Values between keys are linear; before the first key and after the last the end
// values hold. Vectors use x, y, z of a key's value; colours all four.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class WrapMode {
    Default,       // a state's: use its clip's; a clip's: Once
    Once,          // plays to the end, then the state stops
    Loop,          // starts over at the end
    PingPong,      // plays forward, then backward, and so on
    ClampForever,  // plays to the end and holds the last frame; the state keeps playing
};

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Color };

struct Keyframe {
    float time = 0.0f;
    Vec4 value{0.0f};
};

struct AnimationCurve {
    std::string
        path;  // from the animated object to the target: child names joined by '/'; "" itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;  // in increasing time
    Vec4 evaluate(float time) const;
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once)
        : name(std::move(name)), wrapMode(wrap) {}

    std::string name;
    WrapMode wrapMode = WrapMode::Once;

    // Adds a curve (its keys are put in time order); the clip grows to its last key.
    void addCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    float length() const { return length_; }
    // A clip may last past its last key.
    void setLength(float seconds) { length_ = seconds; }

    // The time within a clip of `length` at which a state `time` seconds in samples it.
    static float wrapTime(float time, float length, WrapMode mode);

private:
    std::vector<AnimationCurve> curves_;
    float length_ = 0.0f;
};

}  // namespace engine
