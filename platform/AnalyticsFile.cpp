/*
 * Opens the event file for appending and takes its present size as the starting count, so the cap
 * covers earlier runs as well. Each event becomes one line that is checked against the cap,
 * written and flushed. A null out_ marks the service as off, whether it never opened or was
 * stopped.
 */
#include "platform/AnalyticsFile.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace platform {

AnalyticsFile::AnalyticsFile(const std::filesystem::path& folder, std::size_t maxBytes)
    : maxBytes_(maxBytes) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    out_ = std::fopen(file_.string().c_str(), "a");
    if (!out_) {
        engine::log("analytics: cannot open " + file_.string() + "; events are not kept");
        return;
    }
    std::error_code noSize;
    const auto size = std::filesystem::file_size(file_, noSize);
    size_ = noSize ? 0 : static_cast<std::size_t>(size);
}

AnalyticsFile::~AnalyticsFile() {
    if (out_) std::fclose(out_);
}

void AnalyticsFile::stop(const std::string& why) {
    engine::log("analytics: " + file_.string() + " " + why + "; later events are not kept");
    std::fclose(out_);
    out_ = nullptr;
}

void AnalyticsFile::progression(ProgressionStatus status, const std::string& name) {
    if (!out_) return;
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const nlohmann::json line = {{"status", statusName(status)}, {"name", name}, {"time", now}};
    const std::string text = line.dump() + "\n";
    // A line that lands exactly on the cap is still written: with a cap of 100 and 90 bytes
    // counted, 10 more fit and 11 stop the file.
    if (size_ + text.size() > maxBytes_) return stop("is full");
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0)
        return stop("cannot be written");
    size_ += text.size();
}

}  // namespace platform
