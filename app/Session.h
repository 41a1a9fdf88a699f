#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/Engine.h"
#include "platform/AnalyticsFile.h"

namespace app {

// One run of the game: the engine with the game's scenes. The runner boots it into scene 0
// once it knows the screen, so the first layouts fit the real screen.
class Session {
public:
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

    explicit Session(const Options& options);
    ~Session();
    engine::Engine& engine() { return *engine_; }
    // Loads scene 0 (the showcase with --showcase) now.
    void boot();
    // The data directory in use: --data-dir, else the user's.
    const std::string& dataDir() const { return dataDir_; }
    void setScript(InputScript script) { script_ = std::move(script); }
    // Feeds the scripted input that is due; the runners call it before every frame.
    void deliverScriptedInput() { script_.deliver(*engine_, engine_->time().realtime); }

private:
    std::string dataDir_;
    bool showcase_;
    InputScript script_;
    platform::AnalyticsFile analytics_;
    std::unique_ptr<engine::Engine> engine_;
};

// Asks the running loop to stop at the end of its frame (termination signals use it).
void requestQuit();
bool quitRequested();
// Routes SIGINT and SIGTERM to requestQuit.
void installSignalHandlers();

}  // namespace app
