#include "engine/Routine.h"

#include <exception>

#include "engine/Engine.h"

namespace engine {

Routine::State::~State() {
    if (handle) handle.destroy();
}

Routine Routine::promise_type::get_return_object() {
    auto s = std::make_shared<State>();
    s->handle = CoHandle::from_promise(*this);
    state = s.get();
    return Routine(std::move(s));
}

void Routine::promise_type::unhandled_exception() { std::terminate(); }

bool Routine::done() const { return !state_ || state_->handle.done(); }

void Wait::await_suspend(Routine::CoHandle h) const {
    Routine::State& s = *h.promise().state;
    const Time& t = Engine::current().time();
    s.wait = kind;
    switch (kind) {
        case WaitKind::GameSeconds: s.wakeAt = t.time + seconds; break;
        case WaitKind::RealSeconds: s.wakeAt = t.realtime + seconds; break;
        case WaitKind::NextFrame: s.wakeFrame = t.frameCount + 1; break;
        case WaitKind::None: break;
    }
}

}  // namespace engine
