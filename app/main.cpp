#include <unistd.h>

#include <cstdio>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "app/Session.h"
#include "app/StateSnapshot.h"
#include "app/UserFiles.h"
#include "app/WindowModule.h"
#include "backend/UserPaths.h"
#include "content/audio/GameSounds.h"
#include "engine/AtomicFile.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/LogFile.h"
#include "engine/Quoted.h"

namespace {
// The C library raises its thresholds as large blocks come and go, and then keeps freed working
// buffers (a load's, a picture's) resident in its heap; fixed low, they go back to the system.
void keepTheHeapSmall() {
#if defined(__GLIBC__)
    constexpr int kThresholdBytes = 128 * 1024;
    // Setting either threshold also turns off glibc's own adjustment of them. Blocks of 131072
    // bytes or more normally get their own mapping, which goes back to the system when freed; the
    // trim threshold does the same for free space at the top of the heap.
    mallopt(M_MMAP_THRESHOLD, kThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kThresholdBytes);
#endif
}

// Writes one of the game's sounds for listening and looking (sox): 0, or 2 for a name the game
// does not know, 1 when the file cannot be written.
int exportSound(const app::Options& options) {
    for (const content::SoundInfo& info : content::soundTable()) {
        if (info.name != options.exportSoundName) continue;
        std::string error;
        if (content::sound(info.name)->saveWav(options.exportSoundFile, error)) return 0;
        std::fprintf(stderr, "skidra: cannot write %s: %s\n",
                     engine::quotePath(options.exportSoundFile).c_str(), error.c_str());
        return 1;
    }
    std::fprintf(stderr, "skidra: no sound named %s\n",
                 engine::quote(options.exportSoundName).c_str());
    return 2;
}
// The owner of the data folder clears what saves cut short by a kill left in it; any other run
// says once that its log goes to standard error only.
void settleInDataFolder(const std::string& folder, const engine::FolderLock* lock) {
    if (folder.empty()) return;
    if (!lock || !lock->owned()) {
        engine::log((lock ? lock->reason() : "a replay keeps nothing in the data folder") +
                    "; the log goes to standard error only");
        return;
    }
    if (const int removed = engine::removeStaleTemporaries(folder))
        engine::log("removed " + std::to_string(removed) +
                    " temporary file(s) left by saves cut short in " + engine::quotePath(folder));
}

}  // namespace

int main(int argc, char** argv) {
    keepTheHeapSmall();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "skidra: %s\n", parsed.error.c_str());
        return 2;
    }
    app::Options options = parsed.options;
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("skidra %s\n", SKIDRA_VERSION);
        return 0;
    }
    if (!options.exportSoundName.empty()) return exportSound(options);
    app::InputScript script;
    std::string error;
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, error)) {
        std::fprintf(stderr, "skidra: %s\n", error.c_str());
        return 2;
    }
    app::Replay replay;
    if (!options.replayFile.empty()) {
        if (!replay.load(options.replayFile, error)) {
            std::fprintf(stderr, "skidra: %s\n", error.c_str());
            return 2;
        }
        replay.setUp(options);
    }
    const backend::UserFolders folders = app::runFolders(options);
    // One run at a time keeps the data folder; a replay keeps nothing there, so it needs none.
    std::optional<engine::FolderLock> lock;
    if (options.replayFile.empty() && !folders.data.empty()) {
        lock.emplace(folders.data);
        using Status = engine::FolderLock::Status;
        if (lock->status() == Status::Kept || lock->status() == Status::Unusable) {
            std::fprintf(stderr, "skidra: %s; this run does not start\n", lock->reason().c_str());
            return 1;
        }
    }
    // Only the folder's owner moves the earlier layout's files, then writes and turns over the
    // log, so no run loses another's; the log's file moves too, so the move comes first. A run
    // with no log file shows every line on standard error, its log's only place.
    const bool owner = lock && lock->owned();
    const backend::LayoutMove layout =
        owner ? backend::moveEarlierLayout(folders, app::earlierLayout()) : backend::LayoutMove{};
    const engine::LogFile logFile(owner ? folders.state : std::string(),
                                  engine::limits::kLogFileBytes, {}, STDERR_FILENO,
                                  options.verbose || !owner);
    for (const std::string& line : layout.moved) engine::log(line);
    for (const std::string& line : layout.problems) engine::warn(line);
    settleInDataFolder(folders.data, lock ? &*lock : nullptr);
    app::installSignalHandlers();
    app::Session session(options, folders);
    session.setScript(std::move(script));
    if (!options.replayFile.empty()) session.replay(std::move(replay));
    if (!options.recordFile.empty()) session.record(options.recordFile);
    if (!options.traceFile.empty() && !session.openTrace(options.traceFile, error)) {
        std::fprintf(stderr, "skidra: %s\n", error.c_str());
        return 2;
    }
    const int code = options.headless
                         ? app::runHeadless(session, options)
                         : app::runWindowModule(session, options, &app::allocationCount);
    if (!options.stateFile.empty() && !app::writeStateSnapshot(session.engine(), options.stateFile))
        return 1;
    return code;
}
