#pragma once
// The --trace file: what happened in a run, one JSON object a line, flushed line by line so a
// run that ends early keeps what it wrote. Every line has the engine's "frame", "gameTime" and
// "realTime" when it happened and a "kind":
//   log         "line"                          a line of the diagnostic log
//   analytics   "status", "name"                a progression event sent to the analytics
//   scene       "scene"                         a scene finished loading
//   preference  "key", "value" (or "deleted")   a stored preference changed
//   hits        "playerHitCounts", "totalHitCounts"   the hit streak or the run's hits changed
//   miss                                        an opponent was missed
//   crash                                       the player's car crashed
//   finish                                      the player reached the finish line
//   panel       "name", "shown"                 a panel of the race flow was shown or hidden
//   sound       "clip"                          an effect started playing (the engine's audio)
// Log lines, analytics events, effects and scene loads are heard as they happen: the engine's
// log sink, audio and scene notifications, and the analytics service in use, which the trace
// stands in front of for as long as it is open. The rest is observed after every frame in the
// game's public fields (RaceView.h), so game code calls nothing; the watch list in Trace.cpp is the
// one place where a new watched kind is added. The file is any output (OutputStream.h: "-" is
// standard output); a write that fails (a full disk) ends the trace with one line in the log.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/OutputStream.h"
#include "platform/Analytics.h"

namespace engine {
class Engine;
}

namespace app {

class Trace {
public:
    // Null, with one line in `error`, when the file cannot be made.
    static std::unique_ptr<Trace> open(const std::filesystem::path& file, engine::Engine& engine,
                                       std::string& error);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Looks at the game's fields; the loop calls it after every frame.
    void afterFrame();
    // Ends the trace (at the end of the run): nothing more is written. False when it could not
    // be written whole, which the log has said.
    bool close();
    void write(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

private:
    // Writes every event into the trace on its way to the service that was installed before.
    class AnalyticsListener : public platform::Analytics {
    public:
        AnalyticsListener(Trace& trace, platform::Analytics& next) : trace_(trace), next_(next) {}
        void progression(platform::ProgressionStatus status, const std::string& name) override;
        platform::Analytics& next() const { return next_; }

    private:
        Trace& trace_;
        platform::Analytics& next_;
    };

    // A value of the game's, read after every frame; a line when it changes.
    struct Watch {
        const char* kind;
        nlohmann::json (*read)();  // null: nothing to read now (its object is not there)
        bool risingOnly;           // a line only when it turns true
        nlohmann::json last;
    };
    Trace(engine::OutputStream out, std::filesystem::path file, engine::Engine& engine);
    // Stops writing after a failed write, with one line naming the file.
    void fail(const std::string& reason);
    void watchPreferences();
    void watchPanels();

    engine::OutputStream out_;
    std::filesystem::path file_;
    engine::Engine& engine_;
    engine::LogSink previousSink_;
    AnalyticsListener analytics_;
    std::vector<Watch> watches_;
    std::map<std::string, int, std::less<>> preferences_;
    std::map<std::string, bool, std::less<>> panels_;
    bool closed_ = false;
    bool failed_ = false;
};

}  // namespace app
