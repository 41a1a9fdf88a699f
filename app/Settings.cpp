#include "app/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The note at the top of the file, for whoever opens it.
constexpr const char* kNoteKey = "//";
constexpr const char* kNote =
    "Skidra settings. fullscreen, vsync, audio: true or false. frameCap: game frames per second "
    "at most, 15 to 240. A bad value is replaced by its default.";

bool isBool(const json& v) {
    return v.is_boolean();
}
bool isFrameCap(const json& v) {
    return v.is_number_integer() && v.get<std::int64_t>() >= Settings::kMinFrameCap &&
           v.get<std::int64_t>() <= Settings::kMaxFrameCap;
}

struct Key {
    const char* name;
    json fallback;
    bool (*valid)(const json&);
    const char* wants;
};

const Key kKeys[] = {
    {"fullscreen", false, isBool, "true or false"},
    {"frameCap", Settings::kDefaultFrameCap, isFrameCap, "a whole number from 15 to 240"},
    {"vsync", true, isBool, "true or false"},
    {"audio", true, isBool, "true or false"},
};

json defaults() {
    json doc = json::object();
    doc[kNoteKey] = kNote;
    for (const Key& k : kKeys) doc[k.name] = k.fallback;
    return doc;
}

fs::path asideName(const fs::path& file) {
    for (int i = 0;; ++i) {
        fs::path p = file;
        p += i == 0 ? ".broken" : ".broken" + std::to_string(i);
        if (!fs::exists(p)) return p;
    }
}

}  // namespace

Settings::Settings(fs::path folder) : doc_(defaults()) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    load();
}

void Settings::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        save();  // first run: the file appears with the defaults, ready to edit
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    json read = json::parse(buffer.str(), nullptr, false);
    std::string reason;
    if (!in.good() && !in.eof())
        reason = "it cannot be read";
    else if (read.is_discarded())
        reason = buffer.str().empty() ? "it is empty" : "it is not valid JSON";
    else if (!read.is_object())
        reason = "it does not hold a table of keys";
    if (!reason.empty()) {
        const fs::path aside = asideName(file_);
        fs::rename(file_, aside, ec);
        engine::log("settings file " + file_.string() + " is unusable (" + reason +
                    "); kept it as " + aside.string() + " and started from the defaults");
        save();
        return;
    }
    bool changed = false;
    for (const Key& k : kKeys) {
        auto it = read.find(k.name);
        if (it == read.end()) {
            read[k.name] = k.fallback;  // a key newer than the file
            changed = true;
        } else if (!k.valid(*it)) {
            engine::log("settings file " + file_.string() + ": \"" + k.name + "\" wants " +
                        k.wants + ", not " + it->dump() + "; using " + k.fallback.dump());
            *it = k.fallback;
            changed = true;
        }
    }
    doc_ = std::move(read);
    if (changed) save();
}

void Settings::setFullscreen(bool on) {
    if (fullscreen() == on) return;
    doc_["fullscreen"] = on;
    save();
}

void Settings::save() const {
    if (file_.empty()) return;
    std::string error;
    if (!engine::writeFileAtomically(file_, doc_.dump(2) + "\n", error))
        engine::log("cannot save the settings: " + error);
}

}  // namespace app
