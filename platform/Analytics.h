#pragma once
// Progression events (a level started, completed or failed). Game code reaches the service
// through Analytics::current(), which is never null: until one is installed the events go
// nowhere.
#include <string>
#include <string_view>

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };

// The word an event's status is written as: "start", "complete" or "fail".
std::string_view statusName(ProgressionStatus status);

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void progression(ProgressionStatus status, const std::string& name) = 0;

    static Analytics& current();
    // Makes `a` the current service (null: the one that drops every event); it must outlive its
    // use.
    static void install(Analytics* a);
};

}  // namespace platform
