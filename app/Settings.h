#pragma once
// The settings file: options that are not progress, kept in settings.json in the data folder.
// It is made with the defaults on first run. A file that cannot be parsed is kept aside and
// replaced by the defaults; a key with a bad value gets its default; each with one log line.
// Keys this version does not know are kept as they are, so an older build never loses what a
// newer one wrote.
//
//   fullscreen  true or false          start in fullscreen (F11 switches and saves it)
//   frameCap    15 to 240              game frames per second at most (default 60)
//   vsync       true or false          wait for the display between frames
//   audio       true or false          open a sound device at all
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kDefaultFrameCap = 60;
    static constexpr int kMinFrameCap = 15;
    static constexpr int kMaxFrameCap = 240;

    // Reads the file in `folder` (empty: defaults in memory, nothing saved).
    explicit Settings(std::filesystem::path folder);

    bool fullscreen() const { return doc_["fullscreen"].get<bool>(); }
    int frameCap() const { return doc_["frameCap"].get<int>(); }
    bool vsync() const { return doc_["vsync"].get<bool>(); }
    bool audio() const { return doc_["audio"].get<bool>(); }
    // Changes and saves at once.
    void setFullscreen(bool on);

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void save() const;

    std::filesystem::path file_;
    nlohmann::json doc_;
};

}  // namespace app
