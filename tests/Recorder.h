#pragma once
// A component that writes every lifecycle step it gets into a shared list as "label:step", so a
// test can read back what the engine ran and in which order.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace test {

using Events = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(Events& events, std::string label) : events_(events), label_(std::move(label)) {}
    const std::string& label() const { return label_; }

protected:
    void onCreate() override { add("create"); }
    void onEnable() override { add("enable"); }
    void onStart() override { add("start"); }
    void onPhysicsStep() override { add("physics"); }
    void onUpdate() override { add("update"); }
    void onLateUpdate() override { add("late"); }
    void onDisable() override { add("disable"); }
    void onDestroy() override { add("destroy"); }
    void add(std::string_view step) { events_.push_back(label_ + ":" + std::string(step)); }

    Events& events_;

private:
    std::string label_;
};

inline long count(const Events& events, std::string_view event) {
    return std::count(events.begin(), events.end(), event);
}

// Position of the first `event`, or -1 when it never happened.
inline long firstIndex(const Events& events, std::string_view event) {
    const auto it = std::find(events.begin(), events.end(), event);
    return it == events.end() ? -1 : it - events.begin();
}

// The events of one step (the part after ':'), in order.
inline Events ofStep(const Events& events, std::string_view step) {
    Events out;
    for (const std::string& e : events)
        if (std::string_view(e).substr(e.find(':') + 1) == step) out.push_back(e);
    return out;
}

}  // namespace test
