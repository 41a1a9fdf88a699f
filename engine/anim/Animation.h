#pragma once
// A clip player with named states (see AnimationState), advanced by AnimationSystem in game
// time after the frame's updates. With playAutomatically, each enabling plays `clip`.
// A state playing a clip that wraps Once stops at its end, holding its last pose.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/PoseMixer.h"

namespace engine {

class Animation : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;  // the default clip
    bool playAutomatically = true;

    // Adds a state for `clip`, named after the clip unless a name is given; a state of that
    // name is replaced. The state lives as long as the player.
    AnimationState& addClip(std::shared_ptr<const AnimationClip> clip, std::string_view name = {});
    AnimationState* state(std::string_view name);
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Plays the named state (the default clip's when empty) at weight 1, stopping the other
    // states of its layer; a state already playing goes on without rewinding. False when there
    // is no such state.
    bool play(std::string_view name = {});
    void stop(std::string_view name);  // disables and rewinds
    void stop();                       // every state
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Advances the enabled states by dt (game seconds) and writes the mixed pose.
    void update(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    AnimationState* find(std::string_view name) const;
    PoseMixer mixer_;
    std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace engine
