#include "engine/Routine.h"

#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace engine {

namespace {

// Free blocks by size class. Routines start with every hit and every repeated effect, so their
// frames and states are kept for reuse instead of going back to the heap. One thread, like the
// engine; the blocks stay until the program ends.
class RoutineMemory {
public:
    void* take(std::size_t size) {
        const std::size_t c = sizeClass(size);
        if (c >= kClasses) return ::operator new(size);
        std::vector<void*>& spare = free_[c];
        if (spare.empty()) return ::operator new(c* kGranule);
        void* block = spare.back();
        spare.pop_back();
        return block;
    }
    void give(void* block, std::size_t size) {
        const std::size_t c = sizeClass(size);
        if (c >= kClasses) return ::operator delete(block);
        free_[c].push_back(block);
    }

private:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // blocks up to 4 KiB are kept
    static std::size_t sizeClass(std::size_t size) { return (size + kGranule - 1) / kGranule; }
    std::array<std::vector<void*>, kClasses> free_;
};

// Never destroyed: routines of objects freed at exit still hand their blocks back to it, and the
// leak checker sees the kept blocks as reachable.
RoutineMemory& routineMemory() {
    static RoutineMemory& memory = *new RoutineMemory;
    return memory;
}

template <class T>
struct RoutineAllocator {
    using value_type = T;
    RoutineAllocator() = default;
    template <class U>
    RoutineAllocator(const RoutineAllocator<U>&) {}  // NOLINT: allocators convert
    T* allocate(std::size_t n) { return static_cast<T*>(routineMemory().take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { routineMemory().give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RoutineAllocator<U>&) const {
        return true;
    }
};

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return routineMemory().take(size);
}
void Routine::promise_type::operator delete(void* frame, std::size_t size) {
    routineMemory().give(frame, size);
}

Routine::State::~State() {
    if (handle) handle.destroy();
}

Routine Routine::promise_type::get_return_object() {
    auto s = std::allocate_shared<State>(RoutineAllocator<State>{});
    s->handle = CoHandle::from_promise(*this);
    state = s.get();
    return Routine(std::move(s));
}

void Routine::promise_type::unhandled_exception() {
    std::terminate();
}

bool Routine::done() const {
    return !state_ || state_->handle.done();
}

void Wait::await_suspend(Routine::CoHandle h) const {
    Routine::State& s = *h.promise().state;
    const Time& t = Engine::current().time();
    s.wait = kind;
    switch (kind) {
        case WaitKind::GameSeconds:
            s.wakeAt = t.time + seconds;
            break;
        case WaitKind::RealSeconds:
            s.wakeAt = t.realtime + seconds;
            break;
        case WaitKind::NextFrame:
            s.wakeFrame = t.frameCount + 1;
            break;
        case WaitKind::None:
            break;
    }
}

}  // namespace engine
