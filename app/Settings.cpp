#include "app/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/AtomicFile.h"
#include "engine/FileLimits.h"
#include "engine/FileRead.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Quoted.h"
#include "platform/RewardAdsHandler.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The note at the top of the file, for whoever opens it.
constexpr const char* kNoteKey = "//";
constexpr const char* kNote =
    "Skidra settings. fullscreen, vsync, audio: true or false. frameCap: game frames per second "
    "at most, 15 to 240. steering: \"pad\" (drags push the car) or \"follow\" (the car follows "
    "the finger). probeUrl: the http(s) page the window probes at launch (\"\", the default: "
    "none); "
    "probeMarker: a text it has in its first 80 characters. adAppId, rewardVideoAdUnitId: the "
    "advertising network's identifiers of the game and of its rewarded video (letters, digits and "
    "~/._:-). msaaSamples: 0, 2 or 4 samples a pixel for smooth edges, or null to let the game "
    "choose from the graphics driver. musicVolume, effectsVolume: 0 to 1. interfaceScale: the "
    "size of the interface in percent, 90 to 150. reduceMotion: no shakes, blasts, rain, blur, "
    "speed lines, flicker or rumble. alwaysShowCarMarks: the shape marks on the cars on every "
    "level. rumble: the game pad's vibration. renderScale: the size the scene is drawn at, 0.25 "
    "to 1 of the screen's (the interface stays sharp), or null to let the game choose. A bad "
    "value is replaced by its default.";
constexpr const char* kNoSaving = "the game runs on the default settings and saves nothing over it";
constexpr const char* kAsideSuffix = ".broken";

bool isBool(const json& v) {
    return v.is_boolean();
}
// Only JSON integers pass, so 60.0 is refused. The value is read as 64 bits because an int could
// wrap a huge number into the range: 4294967356 would become 60.
bool isFrameCap(const json& v) {
    return v.is_number_integer() && v.get<std::int64_t>() >= Settings::kMinFrameCap &&
           v.get<std::int64_t>() <= Settings::kMaxFrameCap;
}

// Comparing with a value of another type gives false, so no type check is needed first.
bool isSteering(const json& v) {
    return v == "pad" || v == "follow";
}

// Printable ASCII only: the address goes to libcurl and into log lines as it is.
bool isPlainText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool isProbeUrl(const json& v) {
    if (!v.is_string()) return false;
    const std::string& url = v.get_ref<const std::string&>();
    if (url.empty()) return true;
    std::string scheme = url.substr(0, url.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return url.size() <= Settings::kMaxProbeUrlBytes && isPlainText(url) &&
           url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

// The limit counts bytes, not characters: 41 two-byte letters make 82 bytes and are refused.
bool isProbeMarker(const json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty() &&
           v.get_ref<const std::string&>().size() <= Settings::kMaxProbeMarkerBytes;
}

// Within Settings::kMaxAdIdLength.
constexpr const char* kAdIdentifierWants = "1 to 100 letters, digits and ~/._:-";

bool isAdIdentifier(const json& v) {
    if (!v.is_string()) return false;
    const std::string& id = v.get_ref<const std::string&>();
    const auto allowed = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("~/._:-", c) != nullptr;
    };
    return !id.empty() && id.size() <= Settings::kMaxAdIdLength &&
           std::all_of(id.begin(), id.end(), allowed);
}

bool isRenderScale(const json& v) {
    return v.is_null() || (v.is_number() && v.get<double>() >= Settings::kMinRenderScale &&
                           v.get<double>() <= 1.0);
}

// The integer test comes first because 2.0 would compare equal to 2.
bool isMsaaSamples(const json& v) {
    return v.is_null() || (v.is_number_integer() && (v == 0 || v == 2 || v == 4));
}

bool isVolume(const json& v) {
    return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
}

bool isInterfaceScale(const json& v) {
    return v.is_number_integer() && v.get<std::int64_t>() >= PlayerSettings::kMinInterfaceScale &&
           v.get<std::int64_t>() <= PlayerSettings::kMaxInterfaceScale;
}

// One setting: its default, the test a value from the file must pass, and the words that finish
// the log line when it fails. The fallback itself is not tested, so it must be a value the
// setting's getter can read.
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
    {"steering", "pad", isSteering, "\"pad\" or \"follow\""},
    {"probeUrl", Settings::kDefaultProbeUrl, isProbeUrl,
     "\"\" or an http or https address of plain characters"},
    {"probeMarker", Settings::kDefaultProbeMarker, isProbeMarker, "a text of 1 to 80 bytes"},
    {"adAppId", RewardAdsHandler::kDefaultAdId, isAdIdentifier, kAdIdentifierWants},
    {"rewardVideoAdUnitId", RewardAdsHandler::kDefaultRewardVideoId, isAdIdentifier,
     kAdIdentifierWants},
    {"msaaSamples", nullptr, isMsaaSamples, "0, 2, 4 or null"},
    {"musicVolume", 1.0, isVolume, "a number from 0 to 1"},
    {"effectsVolume", 1.0, isVolume, "a number from 0 to 1"},
    {"interfaceScale", PlayerSettings::kDefaultInterfaceScale, isInterfaceScale,
     "a whole number from 90 to 150"},
    {"reduceMotion", false, isBool, "true or false"},
    {"alwaysShowCarMarks", false, isBool, "true or false"},
    {"rumble", true, isBool, "true or false"},
    {"renderScale", nullptr, isRenderScale, "a number from 0.25 to 1 or null"},
};

// The note counts as known, so its length is not charged to the budget for unknown keys.
bool isKnown(const std::string& name) {
    if (name == kNoteKey) return true;
    for (const Key& k : kKeys)
        if (name == k.name) return true;
    return false;
}

json defaults() {
    json doc = json::object();
    doc[kNoteKey] = kNote;
    for (const Key& k : kKeys) doc[k.name] = k.fallback;
    return doc;
}

// On one line, with UTF-8 text left unescaped. Invalid UTF-8 becomes the replacement character;
// the default handler would throw instead.
std::string compact(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The read document is already capped in depth, so this walk stays shallow.
int depthOf(const json& value) {
    // A plain value counts 0 and an empty array 1, so four arrays inside one another around a
    // number just fit kUnknownDepth.
    int deepest = 0;
    if (value.is_structured())
        for (const json& child : value) deepest = std::max(deepest, depthOf(child));
    return value.is_structured() ? deepest + 1 : 0;
}

}  // namespace

Settings::Settings(fs::path folder) : doc_(defaults()) {
    if (folder.empty()) return;
    file_ = folder / kFileName;
    load();
}

void Settings::load() {
    const engine::FileRead read = engine::readRegularFile(file_, engine::limits::kSettingsBytes);
    using Status = engine::FileRead::Status;
    if (read.status == Status::Missing) {
        save();  // first run: the file appears with the defaults, ready to edit
        return;
    }
    if (read.status == Status::Unreadable) {
        saves_ = false;
        engine::warn("settings file " + engine::describeFailedRead(file_, read) + "; " + kNoSaving);
        return;
    }
    if (read.status == Status::TooLarge) return moveAside("it " + read.reason);
    engine::JsonRead parsed = engine::parseJson(read.bytes, engine::limits::kJsonDepth);
    if (parsed.doc.is_discarded())
        return moveAside(read.bytes.empty() ? "it is empty" : "it is not valid JSON");
    if (!parsed.doc.is_object()) return moveAside("it does not hold a table of keys");

    json& doc = parsed.doc;
    bool changed = false;
    std::vector<std::string> losses;  // what the file held that the next save drops
    for (const Key& k : kKeys) {
        auto it = doc.find(k.name);
        if (it == doc.end()) {
            doc[k.name] = k.fallback;  // a key newer than the file
            changed = true;
        } else if (!k.valid(*it)) {
            losses.push_back(std::string("\"") + k.name + "\" wants " + k.wants + ", not " +
                             engine::quote(compact(*it)) + "; using " + k.fallback.dump());
            *it = k.fallback;
        }
    }
    std::vector<std::string> dropped;
    const auto lost = [&](const std::vector<std::string>& names, const std::string& why) {
        for (const std::string& name : names) {
            if (isKnown(name))
                losses.push_back(engine::quote(name) + " " + why + "; using its default");
            else
                dropped.push_back(name);
        }
    };
    lost(parsed.tooDeep,
         "is nested deeper than " + std::to_string(engine::limits::kJsonDepth) + " levels");
    lost(parsed.tooLarge, "holds a number too large for a double");
    for (const std::string& name : parsed.repeated)
        losses.push_back(engine::quote(name) + " is given more than once; the last one counts");
    std::size_t budget = kUnknownBudgetBytes;
    for (auto it = doc.begin(); it != doc.end();) {
        const std::size_t size =
            isKnown(it.key()) ? 0 : it.key().size() + compact(it.value()).size();
        if (size > kUnknownValueBytes || size > budget || depthOf(it.value()) > kUnknownDepth) {
            dropped.push_back(it.key());
            it = doc.erase(it);
        } else {
            budget -= size;
            ++it;
        }
    }
    if (!dropped.empty()) {
        constexpr std::size_t kNamesShown = 5;
        std::string names;
        for (std::size_t i = 0; i < std::min(dropped.size(), kNamesShown); ++i)
            names += (i == 0 ? "" : ", ") + engine::quote(dropped[i]);
        if (dropped.size() > kNamesShown)
            names += " and " + std::to_string(dropped.size() - kNamesShown) + " more";
        losses.push_back("dropped " + std::to_string(dropped.size()) +
                         " unknown key(s) too large or too deeply nested to keep: " + names);
    }
    doc_ = std::move(doc);
    if (!losses.empty()) {
        // What is dropped stays in a copy of the original, made once, before anything is saved.
        const fs::path aside = engine::freeNameBeside(file_, kAsideSuffix);
        std::string error;
        const bool kept = engine::writeFileAtomically(aside, read.bytes, error);
        const std::string outcome =
            kept ? "the original is kept as " + engine::quotePath(aside)
                 : "the original cannot be kept aside (" + error + "), so nothing is saved over it";
        for (const std::string& loss : losses)
            engine::warn("settings file " + engine::quotePath(file_) + ": " + loss + "; " +
                         outcome);
        saves_ = kept;
        changed = true;
    }
    if (changed) save();
}

void Settings::moveAside(const std::string& reason) {
    const fs::path aside = engine::freeNameBeside(file_, kAsideSuffix);
    const std::string what =
        "settings file " + engine::quotePath(file_) + " is unusable (" + reason + ")";
    if (std::rename(file_.c_str(), aside.c_str()) != 0) {
        saves_ = false;
        engine::warn(what + " and cannot be kept aside (" + std::strerror(errno) + "); " +
                     kNoSaving);
        return;
    }
    engine::warn(what + "; kept it as " + engine::quotePath(aside) +
                 " and started from the defaults");
    save();
}

void Settings::setFullscreen(bool on) {
    // Setting the value it already has costs no write.
    if (fullscreen() == on) return;
    doc_["fullscreen"] = on;
    save();
}

PlayerSettings Settings::playerSettings() const {
    PlayerSettings p;
    p.fullscreen = fullscreen();
    p.vsync = vsync();
    p.followSteering = steering() == "follow";
    p.msaaSamples = msaaSamples();
    p.musicVolume = doc_["musicVolume"].get<float>();
    p.effectsVolume = doc_["effectsVolume"].get<float>();
    p.interfaceScale = doc_["interfaceScale"].get<int>();
    p.reduceMotion = doc_["reduceMotion"].get<bool>();
    p.alwaysShowCarMarks = doc_["alwaysShowCarMarks"].get<bool>();
    p.rumble = doc_["rumble"].get<bool>();
    return p;
}

void Settings::setPlayerSettings(const PlayerSettings& p) {
    const json before = doc_;
    doc_["fullscreen"] = p.fullscreen;
    doc_["vsync"] = p.vsync;
    doc_["steering"] = p.followSteering ? "follow" : "pad";
    doc_["msaaSamples"] = p.msaaSamples < 0 ? json(nullptr) : json(p.msaaSamples);
    doc_["musicVolume"] = p.musicVolume;
    doc_["effectsVolume"] = p.effectsVolume;
    doc_["interfaceScale"] = p.interfaceScale;
    doc_["reduceMotion"] = p.reduceMotion;
    doc_["alwaysShowCarMarks"] = p.alwaysShowCarMarks;
    doc_["rumble"] = p.rumble;
    // What the game hands over goes through the file's own rules.
    for (const Key& k : kKeys)
        if (!k.valid(doc_[k.name])) doc_[k.name] = before[k.name];
    if (doc_ != before) save();
}

void Settings::save() const {
    if (file_.empty() || !saves_) return;
    // One key a line, each value compact: readable, and no indentation that grows with depth.
    std::string text = "{\n";
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
        text +=
            (it == doc_.begin() ? "  " : ",\n  ") + compact(it.key()) + ": " + compact(it.value());
    text += "\n}\n";
    std::string error;
    if (!engine::writeFileAtomically(file_, text, error))
        engine::warn("cannot save the settings: " + error);
}

std::string Settings::probeUrlFor(bool mobile) const {
    const std::string url = probeUrl();
    return url.empty() && mobile ? kPhoneProbeUrl : url;
}

}  // namespace app
