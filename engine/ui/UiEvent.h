#pragma once
// A list of callbacks that a widget calls (a click, a changed value). Listeners may add or
// remove listeners from inside a call: added ones hear from the next call on.
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener fn) {
        (invoking_ > 0 ? added_ : listeners_).push_back(std::move(fn));
    }
    void removeAllListeners() {
        added_.clear();
        if (invoking_ > 0)
            cleared_ = true;
        else
            listeners_.clear();
    }
    std::size_t listenerCount() const { return (cleared_ ? 0 : listeners_.size()) + added_.size(); }

    void invoke(Args... args) {
        ++invoking_;
        for (std::size_t i = 0; i < listeners_.size() && !cleared_; ++i) listeners_[i](args...);
        if (--invoking_ > 0) return;
        if (cleared_) listeners_.clear();
        cleared_ = false;
        for (Listener& fn : added_) listeners_.push_back(std::move(fn));
        added_.clear();
    }

private:
    std::vector<Listener> listeners_;
    std::vector<Listener> added_;  // added during a call
    int invoking_ = 0;
    bool cleared_ = false;  // removed during a call
};

}  // namespace engine
