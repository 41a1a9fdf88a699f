#pragma once
// Mixes weighted clip samples into the local position, rotation, scale and renderer colour of
// the objects an animation drives. A value that any clip animates is written every frame from
// its rest value (what it was when first animated) and the clips; values no clip animates are
// left to game code.
//
// Per frame: beginFrame(); for each layer from the highest: addLayerWeight() for every state
// in it, then blend() for each, then endLayer(); then additive() for additive states; apply().
// Within a layer weights above 1 in sum are scaled down to 1; what a layer leaves goes to the
// layers below and finally to the rest value.
#include <span>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class MeshRenderer;

class PoseMixer {
public:
    // One channel index per curve of `clip` (-1 when the curve's target is not under `root`).
    void bind(GameObject& root, const AnimationClip& clip, std::vector<int>& out);

    void beginFrame();
    void addLayerWeight(std::span<const int> channels, float weight);
    void blend(const AnimationClip& clip, std::span<const int> channels, float clipTime,
               float weight);
    void endLayer();
    void additive(const AnimationClip& clip, std::span<const int> channels, float clipTime,
                  float weight);
    void apply();

private:
    struct Channel {
        Ref<GameObject> target;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        Ref<MeshRenderer> renderer;  // colour channels
        bool hasRest = false;
        Vec4 rest{0.0f};  // rotations as quaternion x, y, z, w
        float layerWeight = 0.0f;
        float remaining = 1.0f;
        Vec4 blended{0.0f};
        Vec4 added{0.0f};
        Quat addedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool touched = false;
    };
    Channel* touch(int index);
    Vec4 read(Channel& c);
    void write(Channel& c, const Vec4& value);
    std::vector<Channel> channels_;
};

}  // namespace engine
