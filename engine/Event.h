#pragma once
// A callback list without arguments. It starts with one handler that does nothing, so raising
// it without subscribers is always safe.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Event {
public:
    using Id = int;
    Event() {
        add([] {});
    }
    Id add(std::function<void()> fn) {
        handlers_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void remove(Id id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void raise() const {
        // A handler may add or remove handlers; raise a copy of the list.
        const auto copy = handlers_;
        for (const auto& h : copy) h.second();
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<Id, std::function<void()>>> handlers_;
    Id nextId_ = 0;
};

}  // namespace engine
