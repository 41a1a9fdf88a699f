#pragma once
// An analytics service that keeps the events in memory, for tests. It installs itself for as
// long as it lives and puts the previous service back.
#include <string>
#include <vector>

#include "platform/Analytics.h"

namespace platform {

class AnalyticsRecorder : public Analytics {
public:
    struct Event {
        ProgressionStatus status;
        std::string name;
        bool operator==(const Event&) const = default;
    };

    AnalyticsRecorder() : previous_(&Analytics::current()) { Analytics::install(this); }
    ~AnalyticsRecorder() override { Analytics::install(previous_); }
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    void progression(ProgressionStatus status, const std::string& name) override {
        events.push_back({status, name});
    }

    std::vector<Event> events;

private:
    Analytics* previous_;
};

}  // namespace platform
