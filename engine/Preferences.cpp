#include "engine/Preferences.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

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
    std::string error;
    if (!writeFileAtomically(file_, doc.dump(2) + "\n", error)) log("cannot save preferences: " + error);
}

}  // namespace engine
