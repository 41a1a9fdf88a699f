/*
 * Builds and searches the lists that make up a state machine. Transitions and running Animators
 * refer to entries by index, not by name, so entries must keep their places once something refers
 * to them.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

namespace engine {

namespace {
template <class V>
int indexOf(const V& list, std::string_view name) {
    // The first match wins; names are not checked for duplicates when added, so a second entry of
    // the same name is reachable only by its index.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.name == name; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

int AnimatorController::addParameter(std::string n, AnimatorParameterType type,
                                     float defaultValue) {
    parameters.push_back({std::move(n), type, defaultValue});
    return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::addState(std::string n, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
    states.push_back({std::move(n), std::move(clip), speed});
    return static_cast<int>(states.size()) - 1;
}

bool AnimatorController::addTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions, bool hasExitTime,
                                       float exitTime) {
    // Both states must have been added already, as the names are turned into indices here.
    const int a = findState(from), b = findState(to);
    if (a < 0 || b < 0) return false;
    transitions.push_back({a, b, std::move(conditions), hasExitTime, exitTime});
    return true;
}

int AnimatorController::findState(std::string_view n) const {
    return indexOf(states, n);
}

int AnimatorController::findParameter(std::string_view n) const {
    return indexOf(parameters, n);
}

}  // namespace engine
