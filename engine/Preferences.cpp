#include "engine/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Writes all of `text` and flushes it to the disk; false on any failure.
bool writeDurably(const fs::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A free name beside `file` to keep a bad copy under, so no earlier bad copy is overwritten.
fs::path asideName(const fs::path& file) {
    for (int i = 0;; ++i) {
        fs::path p = file;
        p += i == 0 ? ".corrupt" : ".corrupt" + std::to_string(i);
        if (!fs::exists(p)) return p;
    }
}

// A whole number within int. Large unsigned numbers are read as unsigned so they cannot wrap
// into the range.
bool fitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    const auto n = value.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

Preferences::Preferences(fs::path folder) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    load();
}

void Preferences::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;  // a fresh install
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string reason;
    std::map<std::string, int, std::less<>> read;
    const nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (!in.good() && !in.eof()) {
        reason = "it cannot be read";
    } else if (doc.is_discarded()) {
        reason = buffer.str().empty() ? "it is empty" : "it is not valid JSON";
    } else if (!doc.is_object()) {
        reason = "it does not hold a table of keys";
    } else {
        for (const auto& [key, value] : doc.items()) {
            if (!fitsInt(value)) {
                reason = "the value of \"" + key + "\" is not a whole number";
                break;
            }
            read[key] = value.get<int>();
        }
    }
    if (reason.empty()) {
        values_ = std::move(read);
        return;
    }
    const fs::path aside = asideName(file_);
    fs::rename(file_, aside, ec);
    log("preferences file " + file_.string() + " is unusable (" + reason + "); kept it as " +
        aside.string() + " and started from the defaults");
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), value);
    changed();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    changed();
}

void Preferences::deleteAll() {
    values_.clear();
    changed();
}

void Preferences::changed() {
    dirty_ = true;
    if (batchDepth_ == 0) {
        save();
        dirty_ = false;
    }
}

Preferences::Batch::~Batch() {
    if (--prefs_.batchDepth_ == 0 && prefs_.dirty_) {
        prefs_.save();
        prefs_.dirty_ = false;
    }
}

void Preferences::save() const {
    if (file_.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    fs::path tmp = file_;
    tmp += ".tmp";
    if (!writeDurably(tmp, doc.dump(2) + "\n")) {
        log("cannot save preferences to " + tmp.string() + ": " + std::strerror(errno));
        return;
    }
    fs::rename(tmp, file_, ec);
    if (ec) {
        log("cannot save preferences to " + file_.string() + ": " + ec.message());
        return;
    }
    syncFolder(file_.parent_path());
}

}  // namespace engine
