/*
 * Picks the user's data folder from the environment and creates it level by level, returning an
 * empty string when either step fails.
 */
#include "backend/UserPaths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace backend {

namespace {

const char* nonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::string userDataDir() {
    std::string dir;
    if (const char* data = nonEmptyVariable("XDG_DATA_HOME"))
        dir = data;
    else if (const char* home = nonEmptyVariable("HOME"))
        dir = std::string(home) + "/.local/share";
    else
        return {};
    if (dir.back() != '/') dir += '/';
    dir += "skidra/";
    // Starts at 1 to skip a leading slash: "/a/b/" makes "/a", then "/a/b". A level that already
    // exists is no failure.
    for (std::size_t slash = dir.find('/', 1); slash != std::string::npos;
         slash = dir.find('/', slash + 1)) {
        const std::string folder = dir.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    }
    return dir;
}

}  // namespace backend
