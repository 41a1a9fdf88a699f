#pragma once
// The analytics service of this machine: one JSON object a line ({"status", "name", "time"},
// the time in seconds since 1970) appended to a file in the data directory and flushed with
// every event, so a run that ends abruptly keeps every event it sent. A file that cannot be
// opened costs one log line and the events are dropped; the game goes on. No folder: nothing kept.
#include <cstdio>
#include <filesystem>

#include "platform/Analytics.h"

namespace platform {

class AnalyticsFile : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsFile(const std::filesystem::path& folder);
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    void progression(ProgressionStatus status, const std::string& name) override;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
};

}  // namespace platform
