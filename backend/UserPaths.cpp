#include "backend/UserPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/Quoted.h"

namespace backend {

namespace {

constexpr const char* kGameFolder = "skidra/";

// A variable's value when it is an absolute path; the convention says to ignore any other.
const char* absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

// The game's folder in `$variable`, else in `$HOME/fallback`, made; empty when neither is set
// or the folder cannot be made.
std::string gameFolder(const char* variable, const char* fallback) {
    std::string dir;
    if (const char* base = absoluteVariable(variable))
        dir = base;
    else if (const char* home = absoluteVariable("HOME"))
        dir = std::string(home) + "/" + fallback;
    else
        return {};
    if (dir.back() != '/') dir += '/';
    dir += kGameFolder;
    for (std::size_t slash = dir.find('/', 1); slash != std::string::npos;
         slash = dir.find('/', slash + 1)) {
        const std::string folder = dir.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return dir;
}

// Moves `from` to `to` unless `to` exists: a new link, then the old one removed (a start cut
// between the two leaves two names of one file, and the next keeps the old one), or a copy and
// a removal where the file systems differ or take no links. Empty when it moved, else why not.
std::string moveFile(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return {};
        const std::string why = std::strerror(errno);
        ::unlink(to.c_str());  // one name only, the old one, as before
        return why;
    }
    if (errno == EEXIST) return "its new place is taken";
    if (errno != EXDEV && errno != EPERM && errno != ENOTSUP) return std::strerror(errno);
    std::error_code ec;
    // A folder in the old place is no file of the game's; copy_file refuses it.
    if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec)) {
        if (ec.value() == EEXIST) return "its new place is taken";
        std::error_code ignored;
        std::filesystem::remove(to, ignored);  // what a full disk let through
        return ec.message();
    }
    if (!std::filesystem::remove(from, ec)) {
        std::error_code ignored;
        std::filesystem::remove(to, ignored);  // one copy only, in the old place, as before
        return ec.message();
    }
    return {};
}

}  // namespace

UserFolders UserFolders::allIn(const std::string& folder) {
    return {folder, folder, folder, folder};
}

std::string userDataDir() {
    return gameFolder("XDG_DATA_HOME", ".local/share");
}

UserFolders userFolders(const std::string& oneFolder) {
    if (!oneFolder.empty()) return UserFolders::allIn(oneFolder);
    UserFolders f;
    f.data = userDataDir();
    auto orData = [&](std::string dir) { return dir.empty() ? f.data : dir; };
    f.config = orData(gameFolder("XDG_CONFIG_HOME", ".config"));
    f.cache = orData(gameFolder("XDG_CACHE_HOME", ".cache"));
    f.state = orData(gameFolder("XDG_STATE_HOME", ".local/state"));
    return f;
}

LayoutMove moveEarlierLayout(const UserFolders& folders, const std::vector<EarlierFile>& files) {
    LayoutMove report;
    if (folders.data.empty()) return report;
    for (const EarlierFile& file : files) {
        const std::string& place = folders.*file.place;
        if (place.empty() || place == folders.data) continue;
        const std::string from = folders.data + file.name;
        struct stat info {};
        if (::lstat(from.c_str(), &info) != 0) continue;  // nothing of the earlier layout
        const std::string to = place + file.name;
        const std::string why =
            S_ISREG(info.st_mode) ? moveFile(from, to) : std::string("it is no regular file");
        if (why.empty())
            report.moved.push_back("moved " + engine::quotePath(from) + " to " +
                                   engine::quotePath(to));
        else
            report.problems.push_back("cannot move " + engine::quotePath(from) + " to " +
                                      engine::quotePath(to) + " (" + why +
                                      "); it stays where it is");
    }
    return report;
}

}  // namespace backend
