/*
 * Holds waiting routines and delayed calls in two lists and goes through both in run(). A routine
 * runs inside start() up to its first wait, where Wait::await_suspend notes when it is due;
 * runRoutines() compares that with the clock and resumes it. Stopping and cancelling only set
 * flags, and entries are removed at the end of a pass, so routines and calls may stop one another
 * while a pass is under way.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

namespace {
// Float sums of frame times drift a little; a wait is over when this close to its end.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Scheduler::Scheduler(const Time& time) : time_(time) {
    routines_.reserve(kReserve);
    calls_.reserve(kReserve);
    spareNames_.reserve(kReserve);
}

void Scheduler::start(Component& owner, const Routine& r) {
    const auto& s = r.state_;
    if (!s || s->handle.done() || s->running) return;
    s->owner = &owner;
    s->running = true;
    // A stopped routine stays listed until the next sweep. Restarted before that, it must not be
    // added again, or each pass would visit it twice.
    if (!s->listed) {
        s->listed = true;
        routines_.push_back(s);
    }
    resume(s);
}

void Scheduler::stop(const Routine& r) {
    if (r.state_) r.state_->running = false;
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& s : routines_)
        if (s->owner == &owner) {
            s->running = false;
            s->owner = nullptr;
        }
}

void Scheduler::resume(const std::shared_ptr<Routine::State>& s) {
    // Reset first, because the next co_await inside resume() writes the new wait into the same
    // state.
    s->wait = WaitKind::None;
    s->handle.resume();
    if (s->handle.done()) s->running = false;
}

void Scheduler::run() {
    runRoutines();
    runCalls();
}

void Scheduler::runRoutines() {
    // The count is fixed here: routines started during the pass have already run to their first
    // wait and are checked from the next pass on.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy: resuming may start routines and grow the list.
        std::shared_ptr<Routine::State> s = routines_[i];
        if (!s->running) continue;
        bool due = false;
        switch (s->wait) {
            case WaitKind::GameSeconds:
                due = time_.time + kTimeEpsilon >= s->wakeAt;
                break;
            case WaitKind::RealSeconds:
                due = time_.realtime + kTimeEpsilon >= s->wakeAt;
                break;
            case WaitKind::NextFrame:
                due = time_.frameCount >= s->wakeFrame;
                break;
            case WaitKind::None:
                due = true;
                break;
        }
        if (due) resume(s);
    }
    std::erase_if(routines_, [](const std::shared_ptr<Routine::State>& s) {
        if (s->running) return false;
        s->listed = false;
        return true;
    });
}

void Scheduler::runCalls() {
    // Calls added during this pass wait for the next one, even with a delay of 0.
    const std::size_t m = calls_.size();
    for (std::size_t i = 0; i < m; ++i) {
        // Indexed anew each time, since a call may grow the list and move its elements. With due
        // 1.0, period 0.1 and time 1.25 it calls at 1.0, 1.1 and 1.2 and leaves 1.3.
        while (!calls_[i].cancelled && calls_[i].due <= time_.time + kTimeEpsilon) {
            Component* target = calls_[i].target;
            // Settled before the call is made, so a method that cancels itself ends the loop, and
            // one that invokes itself again adds a fresh entry.
            if (calls_[i].period > 0.0)
                calls_[i].due += calls_[i].period;
            else
                calls_[i].cancelled = true;
            // The call may add calls (growing the list), so copy the name out first.
            calling_.assign(calls_[i].name);
            target->callMethod(calling_);
        }
    }
    // The names of the calls made keep their storage for the calls to come.
    std::size_t kept = 0;
    for (DelayedCall& c : calls_) {
        if (c.cancelled) {
            spareNames_.push_back(std::move(c.name));
            continue;
        }
        // Closes the gaps in place and keeps the order. The test avoids moving an entry onto
        // itself, which could lose its name.
        if (&calls_[kept] != &c) calls_[kept] = std::move(c);
        ++kept;
    }
    calls_.resize(kept);
}

void Scheduler::invoke(Component& target, std::string_view name, double delay, double period) {
    std::string stored;
    if (!spareNames_.empty()) {
        stored = std::move(spareNames_.back());
        spareNames_.pop_back();
    }
    stored.assign(name);
    calls_.push_back(
        {&target, std::move(stored), time_.time + std::max(0.0, delay), period, false});
}

void Scheduler::cancel(const Component& target, std::string_view name) {
    // Only marks the entries: erasing here would shift the indexes runCalls() is using when a
    // called method cancels something.
    for (DelayedCall& c : calls_)
        if (c.target == &target && (name.empty() || c.name == name)) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& target, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.target == &target && c.name == name;
    });
}

void Scheduler::clear() {
    routines_.clear();
    calls_.clear();
}

}  // namespace engine
