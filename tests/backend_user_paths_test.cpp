#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "BinaryRun.h"
#include "SmallDisk.h"
#include "TempDir.h"
#include "app/UserFiles.h"
#include "backend/UserPaths.h"

namespace {

// Sets or (nullopt) removes an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into a string before the change, because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(UserPaths, TheDataFolderFollowsXdgThenHomeAndIsMadePrivate) {
    test::TempDir dir;
    const std::string root = dir.path().string();
    struct Case {
        std::optional<std::string> xdgDataHome, home;
        std::string expected;  // relative to root; "" for none
    };
    const Case cases[] = {
        {root + "/xdg", root + "/home", "/xdg/skidra/"},
        {root + "/xdg/", root + "/home", "/xdg/skidra/"},
        {std::nullopt, root + "/home", "/home/.local/share/skidra/"},
        {"", root + "/home", "/home/.local/share/skidra/"},
        {"relative/xdg", root + "/home", "/home/.local/share/skidra/"},  // ignored, as it must be
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        const ScopedVariable home("HOME", c.home);
        const std::string got = backend::userDataDir();
        if (c.expected.empty()) {
            EXPECT_EQ(got, "");
            continue;
        }
        EXPECT_EQ(got, root + c.expected);
        struct stat info {};
        ASSERT_EQ(stat(got.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST(UserPaths, AFolderThatCannotBeMadeGivesNone) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // No folder can be made beneath a regular file, not even by root. The answer is then empty,
    // with no fall back to HOME.
    const ScopedVariable xdg("XDG_DATA_HOME", file.string());
    EXPECT_EQ(backend::userDataDir(), "");
}

namespace {

namespace fs = std::filesystem;

// The four XDG variables pointed into `root`, HOME too.
struct XdgHome {
    explicit XdgHome(const fs::path& root)
        : home("HOME", (root / "home").string()),
          config("XDG_CONFIG_HOME", (root / "config").string()),
          data("XDG_DATA_HOME", (root / "data").string()),
          cache("XDG_CACHE_HOME", (root / "cache").string()),
          state("XDG_STATE_HOME", (root / "state").string()) {}
    ScopedVariable home, config, data, cache, state;
};

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every regular file under `root`, by its path below it, with what it holds.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && !e.is_symlink())
            files[fs::relative(e.path(), root).string()] = contentOf(e.path());
    return files;
}

}  // namespace

TEST(UserPaths, EachKindOfFileHasItsOwnFolderAndDataDirPutsThemAllInOne) {
    test::TempDir dir;
    const fs::path root = dir.path();
    {
        const XdgHome xdg(root);
        const backend::UserFolders f = backend::userFolders();
        EXPECT_EQ(f.config, (root / "config/skidra/").string());
        EXPECT_EQ(f.data, (root / "data/skidra/").string());
        EXPECT_EQ(f.cache, (root / "cache/skidra/").string());
        EXPECT_EQ(f.state, (root / "state/skidra/").string());
        for (const std::string* folder : {&f.config, &f.cache, &f.state})
            EXPECT_TRUE(fs::is_directory(*folder));
    }
    {
        const ScopedVariable home("HOME", (root / "home").string());
        const ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
        const ScopedVariable data("XDG_DATA_HOME", std::nullopt);
        const ScopedVariable cache("XDG_CACHE_HOME", "");
        const ScopedVariable state("XDG_STATE_HOME", "not/absolute");
        const backend::UserFolders f = backend::userFolders();
        EXPECT_EQ(f.config, (root / "home/.config/skidra/").string());
        EXPECT_EQ(f.data, (root / "home/.local/share/skidra/").string());
        EXPECT_EQ(f.cache, (root / "home/.cache/skidra/").string());
        EXPECT_EQ(f.state, (root / "home/.local/state/skidra/").string());
    }
    {
        // A folder that cannot be made is the data folder, as in the earlier layout.
        const XdgHome xdg(root);
        std::ofstream(root / "blocked") << "a file";
        const ScopedVariable cache("XDG_CACHE_HOME", (root / "blocked").string());
        EXPECT_EQ(backend::userFolders().cache, (root / "data/skidra/").string());
    }
    const backend::UserFolders one = backend::userFolders("/some/where/");
    for (const std::string* folder : {&one.config, &one.data, &one.cache, &one.state})
        EXPECT_EQ(*folder, "/some/where/");
}

TEST(UserPaths, TheEarlierLayoutMovesToItsFoldersLosingNothing) {
    using Files = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Files before;                  // under the root: data/skidra/... is the earlier layout
        std::vector<std::string> odd;  // paths made as folders instead of files
        Files after;
        std::size_t moved, problems;
    };
    const Files earlier{
        {"data/skidra/settings.json", "{\"audio\": false}"},
        {"data/skidra/preferences.json", "{\"levelNumber\": 4}"},
        {"data/skidra/analytics.jsonl", "{}\n"},
        {"data/skidra/skidra-20270101-120000.png", "picture"},
        {"data/skidra/glyphs.cache", "glyphs"},
        {"data/skidra/music.cache", "music"},
        {"data/skidra/effects.cache", "effects"},
        {"data/skidra/programs.cache", "programs"},
        {"data/skidra/skidra.log", "last run"},
        {"data/skidra/skidra.log.old", "the run before"},
    };
    const Files moved{
        {"config/skidra/settings.json", "{\"audio\": false}"},
        {"data/skidra/preferences.json", "{\"levelNumber\": 4}"},
        {"data/skidra/analytics.jsonl", "{}\n"},
        {"data/skidra/skidra-20270101-120000.png", "picture"},
        {"cache/skidra/glyphs.cache", "glyphs"},
        {"cache/skidra/music.cache", "music"},
        {"cache/skidra/effects.cache", "effects"},
        {"cache/skidra/programs.cache", "programs"},
        {"state/skidra/skidra.log", "last run"},
        {"state/skidra/skidra.log.old", "the run before"},
    };
    const Case cases[] = {
        {"a first start", {}, {}, {}, 0, 0},
        {"the earlier layout", earlier, {}, moved, 7, 0},
        {"a second start after it", moved, {}, moved, 0, 0},
        {"partly moved: the settings made anew since, two caches moved",
         {{"data/skidra/settings.json", "old"},
          {"config/skidra/settings.json", "new"},
          {"cache/skidra/glyphs.cache", "glyphs"},
          {"data/skidra/music.cache", "music"},
          {"data/skidra/effects.cache", "effects"}},
         {},
         {{"data/skidra/settings.json", "old"},
          {"config/skidra/settings.json", "new"},
          {"cache/skidra/glyphs.cache", "glyphs"},
          {"cache/skidra/music.cache", "music"},
          {"cache/skidra/effects.cache", "effects"}},
         2,
         1},
        {"files that cannot move: a folder in the old place, a folder in the new one",
         {{"data/skidra/music.cache/x", "a folder, not the game's"},
          {"data/skidra/skidra.log", "last run"},
          {"data/skidra/glyphs.cache", "glyphs"}},
         {"state/skidra/skidra.log"},
         {{"data/skidra/music.cache/x", "a folder, not the game's"},
          {"data/skidra/skidra.log", "last run"},
          {"cache/skidra/glyphs.cache", "glyphs"}},
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path root = dir.path();
        for (const auto& [path, text] : c.before) {
            fs::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
        for (const std::string& path : c.odd) fs::create_directories(root / path);
        const XdgHome xdg(root);
        const backend::LayoutMove report =
            backend::moveEarlierLayout(backend::userFolders(), app::earlierLayout());
        EXPECT_EQ(filesUnder(root), c.after);
        EXPECT_EQ(report.moved.size(), c.moved);
        EXPECT_EQ(report.problems.size(), c.problems);
        for (const std::string& line : report.problems)
            EXPECT_NE(line.find("it stays where it is"), std::string::npos) << line;
    }
}

TEST(UserPaths, AStartMovesTheEarlierLayoutAndLogsInTheStateFolder) {
    test::TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "data/skidra");
    std::ofstream(root / "data/skidra/settings.json") << R"({"frameCap": 30})";
    std::ofstream(root / "data/skidra/preferences.json") << R"({"levelNumber": 2})";
    std::ofstream(root / "data/skidra/skidra.log") << "the earlier run\n";
    const test::Args home{
        "HOME=" + (root / "home").string(), "XDG_CONFIG_HOME=" + (root / "config").string(),
        "XDG_DATA_HOME=" + (root / "data").string(), "XDG_CACHE_HOME=" + (root / "cache").string(),
        "XDG_STATE_HOME=" + (root / "state").string()};
    const fs::path state = root / "state.json";
    const test::Outcome run =
        test::Process({"--headless", "--seconds", "0.5", "--state", state.string()}, home).wait();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "a move is no news for the terminal";
    EXPECT_EQ(nlohmann::json::parse(test::slurp(state))["preferences"]["levelNumber"], 2);
    EXPECT_EQ(test::slurp(root / "config/skidra/settings.json"), R"({"frameCap": 30})");
    EXPECT_EQ(test::slurp(root / "state/skidra/skidra.log.old"), "the earlier run\n");
    const std::string log = test::slurp(root / "state/skidra/skidra.log");
    EXPECT_NE(log.find("moved "), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(root / "data/skidra/settings.json"));
    EXPECT_FALSE(fs::exists(root / "data/skidra/skidra.log"));
}

TEST(UserPaths, AMoveAcrossFileSystemsCopiesAndOnAFullDiskLeavesTheFileWhereItWas) {
    test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "needs a file system of its own";
    test::TempDir dir;
    const fs::path data = dir.path() / "data/skidra";
    fs::create_directories(data);
    std::ofstream(data / "glyphs.cache") << "glyphs";
    std::ofstream(data / "music.cache") << std::string(128 * 1024, 'm');  // more than fits
    const XdgHome xdg(dir.path());
    const ScopedVariable cache("XDG_CACHE_HOME", disk.path().string());
    const backend::LayoutMove report =
        backend::moveEarlierLayout(backend::userFolders(), app::earlierLayout());
    EXPECT_EQ(report.moved.size(), 1u);
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].find("music.cache"), std::string::npos) << report.problems[0];
    EXPECT_EQ(contentOf(disk.path() / "skidra/glyphs.cache"), "glyphs");
    EXPECT_FALSE(fs::exists(data / "glyphs.cache"));
    EXPECT_EQ(fs::file_size(data / "music.cache"), 128u * 1024u);
    EXPECT_FALSE(fs::exists(disk.path() / "skidra/music.cache")) << "no part of it is left there";
}
