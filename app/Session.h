#pragma once
#include <memory>
#include <optional>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/Replay.h"
#include "app/ReplayPlayer.h"
#include "app/Trace.h"
#include "backend/GameLoop.h"
#include "backend/UserPaths.h"
#include "engine/Engine.h"
#include "platform/AnalyticsFile.h"

namespace app {

// One run of the game: the engine with the game's scenes and the run's input sources. The
// runner boots it into scene 0 once it knows the screen, so the first layouts fit the real
// screen, then plays it through a frontend.
class Session {
public:
    static constexpr int kHeadlessFrameRate = 60;

    // Keeps its files in `folders` (none given: those of runFolders(options)).
    explicit Session(const Options& options, backend::UserFolders folders = {});
    ~Session();
    engine::Engine& engine() { return *engine_; }
    // Loads scene 0 (the showcase with --showcase) now.
    void boot();
    // The data directory in use: --data-dir, else the user's.
    const std::string& dataDir() const { return folders_.data; }
    // Where its files go: the settings, the caches, the log, the progress.
    const backend::UserFolders& folders() const { return folders_; }
    void setScript(InputScript script) { script_ = std::move(script); }
    // Records the run's input and writes it to `file` when the run ends (see Replay.h).
    void record(std::string file) { recordFile_ = std::move(file); }
    // Plays `replay` as the run's only input, from where its run started, where it puts the
    // engine now; the session was made with the options of replay.setUp.
    void replay(Replay replay);
    // The replay's player, the frontend its run plays through; null when no replay plays.
    ReplayPlayer* replayPlayer() { return replay_ ? &*replay_ : nullptr; }
    // Writes the run's trace to `file` (see Trace.h); false with one line in `error`.
    bool openTrace(const std::string& file, std::string& error);
    // Runs the turn of the loop through `frontend` until the run is over (its seconds, a quit,
    // a termination signal), then shuts the engine down. Returns the exit code: 1 when a
    // screenshot failed or was never taken.
    int play(backend::Frontend& frontend, backend::GameLoop::Options options);
    // play() in three steps, for a loop the browser drives one turn at a time: start, then
    // turn() until it returns false, then finish() for the exit code.
    void start(backend::Frontend& frontend, backend::GameLoop::Options options);
    bool turn();
    int finish();

private:
    // The bridge path of the skip control, the simulated advertising service and its
    // identifiers from the settings.
    void runAsOnAPhone();

    // Writes the recording; false with a log line when it cannot.
    bool saveRecording();

    backend::UserFolders folders_;
    backend::UserFolders kept_;  // where the run keeps its files: folders_, or none (a replay)
    bool showcase_;
    InputScript script_;
    Options options_;  // the run's, for a recording
    std::string recordFile_;
    std::optional<Replay> recording_;
    std::optional<ReplayPlayer> replay_;
    std::optional<Autopilot> autopilot_;
    platform::AnalyticsFile analytics_;
    std::optional<backend::GameLoop> loop_;  // while playing
    std::unique_ptr<Trace> trace_;           // outlives the engine, which keeps its listener
    std::unique_ptr<engine::Engine> engine_;
};

// Asks the running loop to stop at the end of its frame (termination signals use it).
void requestQuit();
bool quitRequested();
// Routes SIGINT and SIGTERM to requestQuit; a run that has not ended a second later (or is
// signalled again) ends at once, wherever it waits. A reader of an output that goes away fails
// the write (EPIPE) instead of ending the run.
void installSignalHandlers();

}  // namespace app
