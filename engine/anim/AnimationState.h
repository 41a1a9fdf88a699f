#pragma once
// One clip in an Animation player, with its own playback settings. Enabled states advance by
// speed × the game-time step each frame and are mixed by weight: Blend states of a higher layer
// take their weight first and leave the rest to lower layers; Additive states then add how far
// their clip has moved from its first frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimationBlendMode { Blend, Additive };

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }

    bool enabled = false;  // playing
    float weight = 0.0f;
    float speed = 1.0f;
    float time = 0.0f;  // seconds since the start, before wrapping
    int layer = 0;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;
    WrapMode wrapMode = WrapMode::Default;

    float length() const { return clip_->length(); }
    // time / length: 0 at the start, 1 at the end of the first run.
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void setNormalizedTime(float t) { time = t * length(); }
    WrapMode effectiveWrapMode() const;
    // Where in the clip the state is now.
    float clipTime() const { return AnimationClip::wrapTime(time, length(), effectiveWrapMode()); }

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<int> channels_;  // the pose channel of each curve; -1 when its target is missing
    bool bound_ = false;
};

}  // namespace engine
