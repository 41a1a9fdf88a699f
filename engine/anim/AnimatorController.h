#pragma once
// The state machine an Animator runs: parameters, states (a clip each) and transitions between
// them. Shared by every Animator that uses it; each Animator keeps its own parameter values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType {
    Trigger,  // set by setTrigger, cleared when a transition uses it
    Bool,
    Float,
    Int,
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

enum class AnimatorConditionMode {
    If,        // trigger or bool set
    IfNot,     // bool clear
    Greater,   // number above the threshold
    Less,      // number below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal to the threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: a state that holds still
    float speed = 1.0f;
};

// Taken, switching at once, when every condition holds and, with an exit time, the state has
// reached that normalized time. The first transition of the state that holds wins.
struct AnimatorTransition {
    int from = 0;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;  // the first state added

    int addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    int addState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    // Between named states; false (and nothing added) when either does not exist.
    bool addTransition(std::string_view from, std::string_view to,
                       std::vector<AnimatorCondition> conditions, bool hasExitTime = false,
                       float exitTime = 1.0f);
    int findState(std::string_view name) const;      // -1 when none
    int findParameter(std::string_view name) const;  // -1 when none
};

}  // namespace engine
