#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine waits for game seconds,
// real seconds or the next frame:
//
//     engine::Routine Blinker::blink() {
//         co_await engine::waitSeconds(0.4f);
//         ...
//     }
//
// A `Routine` value is a handle to one coroutine; copies share it. Making one runs nothing;
// `Component::startRoutine` runs it up to its first wait. A stopped routine started again
// continues from the point where it stopped (the wait it was in is over); starting a routine
// that has ended does nothing. Routines stop for good when their owner is destroyed, and stop
// when the owner's object is deactivated.
//
// Frames and states are recycled: once a game has warmed up, starting a routine allocates
// nothing.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Component;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame };

class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    // What one coroutine frame is doing; shared by every copy of the Routine.
    struct State {
        CoHandle handle;
        Component* owner = nullptr;
        bool running = false;
        bool listed = false;  // in the scheduler's list of routines to resume
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;          // game or real time, by `wait`
        std::uint64_t wakeFrame = 0;  // for NextFrame
        ~State();
    };

    struct promise_type {
        State* state = nullptr;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Coroutine frames come from a recycling pool (see Routine.cpp).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };

    Routine() = default;
    bool valid() const { return state_ != nullptr; }
    bool done() const;
    bool running() const { return state_ && state_->running; }

private:
    friend class Component;
    friend class Scheduler;
    explicit Routine(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

// Awaitables for use inside routines.
struct Wait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

inline Wait waitSeconds(double gameSeconds) {
    return {WaitKind::GameSeconds, gameSeconds};
}
inline Wait waitRealSeconds(double realSeconds) {
    return {WaitKind::RealSeconds, realSeconds};
}
inline Wait nextFrame() {
    return {WaitKind::NextFrame, 0.0};
}

}  // namespace engine
