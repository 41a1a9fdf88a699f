#include "engine/Preferences.h"

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/FileLimits.h"
#include "engine/FileRead.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Quoted.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoSaving = "the game runs on the defaults and saves nothing over it";
constexpr const char* kAsideSuffix = ".corrupt";

// A whole number within int. Large unsigned numbers are read as unsigned so they cannot wrap
// into the range.
bool fitsInt(const nlohmann::json& value) {
    // Must come before the signed test, which is true for unsigned numbers too:
    // 18446744073709551615 read as int64 would be -1 and pass.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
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
    const FileRead read = readRegularFile(file_, limits::kPreferencesBytes);
    if (read.status == FileRead::Status::Missing) return;  // a fresh install
    if (read.status == FileRead::Status::Unreadable) {
        saves_ = false;
        warn("preferences file " + describeFailedRead(file_, read) + "; " + kNoSaving);
        return;
    }
    if (read.status == FileRead::Status::TooLarge) return moveAside("it " + read.reason);
    const JsonRead json = parseJson(read.bytes, limits::kJsonDepth);
    if (json.doc.is_discarded())
        return moveAside(read.bytes.empty() ? "it is empty" : "it is not valid JSON");
    if (!json.doc.is_object()) return moveAside("it does not hold a table of keys");

    std::vector<std::string> dropped;
    for (const std::string& key : json.tooDeep)
        dropped.push_back(quote(key) + " is nested deeper than " +
                          std::to_string(limits::kJsonDepth) + " levels");
    for (const std::string& key : json.tooLarge)
        dropped.push_back(quote(key) + " holds a number too large for a double");
    for (const auto& [key, value] : json.doc.items()) {
        if (fitsInt(value))
            values_[key] = value.get<int>();
        else
            dropped.push_back(
                quote(key) + " is not a whole number within int (" +
                quote(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) + ")");
    }
    if (dropped.empty() && json.repeated.empty()) return;
    // The good keys stay; the bad ones are dropped, after the original is kept aside once.
    const fs::path aside = freeNameBeside(file_, kAsideSuffix);
    std::string error;
    const bool kept = writeFileAtomically(aside, read.bytes, error);
    const std::string original =
        kept ? "the original is kept as " + quotePath(aside)
             : "the original cannot be kept aside (" + error + "), so nothing is saved over it";
    for (const std::string& why : dropped)
        warn("preferences file " + quotePath(file_) + ": " + why +
             "; dropped it, the other keys stay; " + original);
    for (const std::string& key : json.repeated)
        warn("preferences file " + quotePath(file_) + ": " + quote(key) +
             " is given more than once; the last one counts; " + original);
    if (kept)
        save();
    else
        saves_ = false;
}

void Preferences::moveAside(const std::string& reason) {
    const fs::path aside = freeNameBeside(file_, kAsideSuffix);
    const std::string what =
        "preferences file " + quotePath(file_) + " is unusable (" + reason + ")";
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        saves_ = false;
        warn(what + " and cannot be kept aside (" + std::strerror(errno) + "); " + kNoSaving);
        return;
    }
    warn(what + "; kept it as " + quotePath(aside) + " and started from the defaults");
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    // Setting the value a key already has costs no write to disk.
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
    // Inside a Batch only the flag is set; the save waits for the destructor of the last one.
    if (batchDepth_ == 0) {
        save();
        dirty_ = false;
    }
}

Preferences::Batch::~Batch() {
    // With two nested batches the depth goes 2, 1, 0, and only the step to 0 saves. A batch
    // without changes writes nothing.
    if (--prefs_.batchDepth_ == 0 && prefs_.dirty_) {
        prefs_.save();
        prefs_.dirty_ = false;
    }
}

void Preferences::save() {
    if (file_.empty() || !saves_) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    std::string error;
    const bool saved = writeFileAtomically(file_, doc.dump(2) + "\n", error);
    if (!saved && !saveFailing_)
        warn("cannot save preferences: " + error + "; the changes are kept in memory");
    saveFailing_ = !saved;
}

}  // namespace engine
