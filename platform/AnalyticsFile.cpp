#include "platform/AnalyticsFile.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace platform {

AnalyticsFile::AnalyticsFile(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    out_ = std::fopen(file_.string().c_str(), "a");
    if (!out_) engine::log("analytics: cannot open " + file_.string() + "; events are not kept");
}

AnalyticsFile::~AnalyticsFile() {
    if (out_) std::fclose(out_);
}

void AnalyticsFile::progression(ProgressionStatus status, const std::string& name) {
    if (!out_) return;
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const nlohmann::json line = {{"status", statusName(status)}, {"name", name}, {"time", now}};
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), out_);
    std::fflush(out_);
}

}  // namespace platform
