/*
 * Keeps one process-wide pointer to the current analytics service, which starts at a do-nothing
 * object and returns to it when null is installed, and gives each status its written word.
 */
#include "platform/Analytics.h"

namespace platform {

namespace {
class NoAnalytics : public Analytics {
public:
    void progression(ProgressionStatus, const std::string&) override {}
};
NoAnalytics g_none;
Analytics* g_current = &g_none;
}  // namespace

std::string_view statusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return "start";
}

Analytics& Analytics::current() {
    return *g_current;
}
void Analytics::install(Analytics* a) {
    g_current = a ? a : &g_none;
}

}  // namespace platform
