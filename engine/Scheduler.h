#pragma once
// What waits for its time and then runs: the timed routines and the delayed calls by name.
// The engine runs both once a frame, after the per-frame steps (Engine.h gives the order):
// first every routine whose wait is over, then every call that is due. Calls run in game time;
// a repeating call with a period shorter than the frame runs as many times as fit, to keep its
// rate. Nothing here outlives its owner: the engine stops an owner's routines and cancels its
// calls when the owner is destroyed or its object deactivated.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Component;

class Scheduler {
public:
    static constexpr std::size_t kReserve = 1024;

    explicit Scheduler(const Time& time);

    // Runs the routine up to its first wait; a routine that runs or has ended is left alone.
    void start(Component& owner, const Routine& r);
    void stop(const Routine& r);
    void stopAll(const Component& owner);

    // Calls `target`'s method `name` after `delay`, then every `period` when it is above 0.
    void invoke(Component& target, std::string_view name, double delay, double period);
    // An empty name cancels every pending call of the target.
    void cancel(const Component& target, std::string_view name);
    bool isInvoking(const Component& target, std::string_view name) const;

    // Resumes the routines whose wait is over, then makes the calls that are due.
    void run();
    // Drops everything (the engine's shutdown).
    void clear();

private:
    struct DelayedCall {
        Component* target;
        std::string name;
        double due;
        double period;  // 0: once
        bool cancelled;
    };
    void resume(const std::shared_ptr<Routine::State>& s);
    void runRoutines();
    void runCalls();

    const Time& time_;
    std::vector<std::shared_ptr<Routine::State>> routines_;
    std::vector<DelayedCall> calls_;
    // Delayed calls recycle the storage of their names, so a warmed-up game calls by name
    // without allocating, whatever the names' lengths.
    std::vector<std::string> spareNames_;
    std::string calling_;
};

}  // namespace engine
