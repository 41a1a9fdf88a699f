#include "app/WindowModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace app {

namespace {

int cannotLoad(const std::string& reason) {
    std::fprintf(stderr,
                 "skidra: cannot load the window module: %s. Run with --headless to play without "
                 "one.\n",
                 reason.c_str());
    return 1;
}

}  // namespace

int runWindowModule(Session& session, const Options& options, AllocationCounter allocations) {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return cannotLoad("cannot find the executable: " + error.message());
    const std::filesystem::path file = executable.parent_path() / SKIDRA_WINDOW_MODULE;
    // Never closed: its code may still run from the handlers the process calls at exit. Lazy
    // for the libraries behind it; the module itself binds at once (linked -z now), so one
    // that misses a symbol of the binary's fails here, not mid-game.
    void* module = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) return cannotLoad(dlerror());
    auto* entry = reinterpret_cast<decltype(&skidraRunWindow)>(dlsym(module, "skidraRunWindow"));
    if (!entry) return cannotLoad(file.string() + " has no entry point");
    return entry(session, options, allocations);
}

}  // namespace app
