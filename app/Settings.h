#pragma once
// The settings file: options that are not progress, kept in settings.json in the data folder.
// It is made with the defaults on first run. Each of these gets one log line:
// - a file that cannot be read (no permission, a folder, a pipe or a device in its place)
//   leaves the defaults in memory and nothing is saved over it;
// - a file that is not a table of keys (not JSON, too large) is kept aside as .broken and
//   replaced by the defaults;
// - a key with a bad value gets its default, the other keys stay; the original file is kept
//   aside once first.
// Keys this version does not know are kept as they are, so an older build never loses what a
// newer one wrote, while they are small and shallow; larger or deeper ones are dropped, so a
// crafted file can neither crash the game nor grow with every save. The file is written one
// key a line, each value compact, so it never grows past a few times what was read.
//
//   fullscreen  true or false          start in fullscreen (F11 switches and saves it)
//   frameCap    15 to 240              game frames per second at most (default 60)
//   vsync       true or false          wait for the display between frames
//   audio       true or false          open a sound device at all
//   steering    "pad" or "follow"      "pad": every drag pushes the car's sideways movement
//                                      (default); "follow": the car follows the finger one to
//                                      one, within the side limits
//   probeUrl    "" or an http(s) URL   the page the window's launch probes to log whether the
//                                      network is there; "" (default): none, except as on a
//                                      phone (--mobile), which probes kPhoneProbeUrl
//   probeMarker 1 to 80 characters     a text that page carries in its first 80 characters
//   adAppId              text          the advertising network's identifier of the game
//   rewardVideoAdUnitId  text          its identifier of the rewarded-video ad unit
//                                      (both 1 to 100 letters, digits and ~/._:- ; used with
//                                      --mobile)
//   msaaSamples 0, 2, 4 or null        samples a pixel for smooth edges; null (default): the
//                                      renderer chooses from the graphics driver
//   musicVolume, effectsVolume 0 to 1  under the music and sound switches (default 1)
//   interfaceScale 90 to 150           the interface's size in percent (default 100)
//   reduceMotion  true or false        no shakes, blasts, rain, blur, speed lines, flicker or
//                                      rumble (default false)
//   alwaysShowCarMarks true or false   the shape marks on the cars on every level (default false)
//   rumble      true or false          the game pad's vibration (default true)
//   renderScale 0.25 to 1 or null      the size the scene is drawn at, to the screen's (the
//                                      interface is always sharp); null (default): the
//                                      renderer chooses (less on a phone's dense screen)
// The game's settings panel changes these (and fullscreen, vsync, steering, msaaSamples)
// through PlayerSettings.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/PlayerSettings.h"

namespace app {

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr double kMinRenderScale = 0.25;  // the renderer's least
    static constexpr int kDefaultFrameCap = 60;
    static constexpr int kMinFrameCap = 15;
    static constexpr int kMaxFrameCap = 240;
    static constexpr const char* kDefaultProbeUrl = "";
    // The page a run as on a phone probes when the settings name none, as the phone's build
    // does; the desktop's stays off the network unless asked.
    static constexpr const char* kPhoneProbeUrl = "https://example.com/";
    static constexpr const char* kDefaultProbeMarker = "<!doctype html>";
    static constexpr std::size_t kMaxProbeUrlBytes = 2048;
    static constexpr std::size_t kMaxProbeMarkerBytes = 80;
    static constexpr std::size_t kMaxAdIdLength = 100;
    // An unknown key is kept while it and its value, written compactly, are at most this long,
    // the value nested at most this deep, and while all kept unknown keys stay in the budget.
    static constexpr std::size_t kUnknownValueBytes = 1024;
    static constexpr int kUnknownDepth = 4;
    static constexpr std::size_t kUnknownBudgetBytes = 16 * 1024;

    // Reads the file in `folder` (empty: defaults in memory, nothing saved).
    explicit Settings(std::filesystem::path folder);

    bool fullscreen() const { return doc_["fullscreen"].get<bool>(); }
    int frameCap() const { return doc_["frameCap"].get<int>(); }
    bool vsync() const { return doc_["vsync"].get<bool>(); }
    bool audio() const { return doc_["audio"].get<bool>(); }
    std::string steering() const { return doc_["steering"].get<std::string>(); }
    std::string probeUrl() const { return doc_["probeUrl"].get<std::string>(); }
    // The page a launch probes, "" for none: the setting's, else the phone's on `mobile`.
    std::string probeUrlFor(bool mobile) const;
    std::string probeMarker() const { return doc_["probeMarker"].get<std::string>(); }
    std::string adAppId() const { return doc_["adAppId"].get<std::string>(); }
    std::string rewardVideoAdUnitId() const {
        return doc_["rewardVideoAdUnitId"].get<std::string>();
    }
    // -1 for null: the renderer chooses.
    int msaaSamples() const {
        return doc_["msaaSamples"].is_null() ? -1 : doc_["msaaSamples"].get<int>();
    }
    // -1 for null: the renderer chooses.
    float renderScale() const {
        return doc_["renderScale"].is_null() ? -1.0f : doc_["renderScale"].get<float>();
    }
    // Changes and saves at once.
    void setFullscreen(bool on);
    // The keys the game's settings panel changes; setting saves them at once (a bad value keeps
    // the one before).
    PlayerSettings playerSettings() const;
    void setPlayerSettings(const PlayerSettings& p);

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void moveAside(const std::string& reason);
    void save() const;

    std::filesystem::path file_;
    nlohmann::json doc_;
    bool saves_ = true;  // false: the file on disk must not be replaced
};

}  // namespace app
