#pragma once
// Runs an AnimatorController on its object: the current state's clip is played (wrapped by the
// clip's wrap mode, Once holding the last frame) and transitions are checked each frame by
// AnimationSystem after the frame's updates, so a trigger set in an update moves the state in
// that same frame. Each enabling starts again in the default state with default parameters.
// A parameter name the controller lacks is reported in the log and otherwise ignored.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseMixer.h"

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> c) : controller(std::move(c)) {}

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value) { setValue(name, value ? 1.0f : 0.0f); }
    bool getBool(std::string_view name) const { return getValue(name) != 0.0f; }
    void setFloat(std::string_view name, float value) { setValue(name, value); }
    float getFloat(std::string_view name) const { return getValue(name); }
    void setInteger(std::string_view name, int value) { setValue(name, static_cast<float>(value)); }
    int getInteger(std::string_view name) const { return static_cast<int>(getValue(name)); }

    // The current state's name; empty without a controller.
    std::string_view currentStateName() const;
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    // Seconds in the current state over its clip's length (past 1 once it has played through).
    float normalizedTime() const;
    // Jumps to a state at a normalized time; false when there is no such state.
    bool play(std::string_view state, float normalizedTime = 0.0f);

    // Advances by dt (game seconds): time, then transitions, then the pose.
    void update(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void reset();
    bool ready();
    void setValue(std::string_view name, float value);
    float getValue(std::string_view name) const;
    bool holds(const AnimatorCondition& c) const;
    float stateLength() const;

    const AnimatorController* bound_ = nullptr;  // the controller the values and channels are for
    std::vector<float> values_;
    std::vector<std::vector<int>> channels_;  // per state, a channel per curve of its clip
    PoseMixer mixer_;
    int state_ = 0;
    float time_ = 0.0f;
};

}  // namespace engine
