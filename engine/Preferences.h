#pragma once
// The preferences store: integers by key, in one JSON file in the data directory.
// Every change is saved at once with an atomic replace (a temporary file in the same folder,
// flushed to disk, renamed over the old one), so a crash mid-save leaves the old file or the
// new one, never half of one. A `Batch` groups several changes into one save.
//
// Loading loses nothing on a guess, and says in one log line what it did:
// - a missing file is a fresh install;
// - a file that cannot be read (no permission, a folder, a pipe or a device in its place) is
//   no corruption: the game runs on the defaults in memory and saves nothing over it;
// - a file that is not a table of keys (not JSON, too large, too deep) is moved aside as
//   <file>.corrupt and the store starts empty; when it cannot be moved, nothing is saved over it;
// - a table keeps its good keys: a value that is not an int is dropped alone, one line each,
//   and the original file is kept aside once before the cleaned one is saved.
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
    // False when the file on disk must not be replaced (see above): changes stay in memory.
    bool saves() const { return saves_; }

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
    void moveAside(const std::string& reason);
    void changed();
    void save();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    int batchDepth_ = 0;
    bool dirty_ = false;
    bool saves_ = true;
    bool saveFailing_ = false;  // the last save failed and said so; the next failure stays quiet
};

}  // namespace engine
