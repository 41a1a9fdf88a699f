#pragma once
// The analytics service of this machine: one JSON object a line ({"status", "name", "time"},
// the time in seconds since 1970) appended to a file in the data directory and flushed with
// every event, so a run that ends abruptly keeps every event it sent. The file grows over many
// runs up to a cap and then takes no more; a file that cannot be opened or written (a full
// disk) costs one log line and later events are dropped; the game goes on. It is opened only as
// a regular file, never through a link and without waiting (a pipe planted at its name).
// No folder: nothing kept.
#include <cstddef>
#include <filesystem>

#include "platform/Analytics.h"

namespace platform {

class AnalyticsFile : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;  // some fifty thousand events

    explicit AnalyticsFile(const std::filesystem::path& folder, std::size_t maxBytes = kMaxBytes);
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    void progression(ProgressionStatus status, const std::string& name) override;
    const std::filesystem::path& file() const { return file_; }

private:
    void stop(const std::string& why);

    std::filesystem::path file_;
    int fd_ = -1;
    std::size_t size_ = 0;
    std::size_t maxBytes_;
};

}  // namespace platform
