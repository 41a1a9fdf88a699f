#pragma once
// The preferences store: integers by key, in one JSON file in the data directory.
// Every change is saved at once with an atomic replace (a temporary file in the same folder,
// flushed to disk, renamed over the old one), so a crash mid-save leaves the old file or the
// new one, never half of one. A `Batch` groups several changes into one save. A missing file is
// a fresh install; an unreadable one is moved aside with one log line and the store starts
// empty, so the game goes on from its defaults.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";

    // An empty folder keeps the store in memory only (tests that do not care about files).
    explicit Preferences(std::filesystem::path folder = {});

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    const std::map<std::string, int, std::less<>>& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // While one lives, changes are saved once, when the last one ends.
    class Batch {
    public:
        explicit Batch(Preferences& p) : prefs_(p) { ++prefs_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& prefs_;
    };

private:
    void load();
    void changed();
    void save() const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    int batchDepth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
