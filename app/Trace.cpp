#include "app/Trace.h"

#include "app/RaceView.h"
#include "engine/Engine.h"
#include "engine/Quoted.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace app {

std::unique_ptr<Trace> Trace::open(const std::filesystem::path& file, engine::Engine& engine,
                                   std::string& error) {
    engine::OutputStream out;
    std::string why;
    if (!out.open(file, why)) {
        error = "cannot write the trace to " + engine::quotePath(file) + ": " + why;
        return nullptr;
    }
    return std::unique_ptr<Trace>(new Trace(std::move(out), file, engine));
}

// Passes the event on even after the trace is closed, since write() then just returns.
void Trace::AnalyticsListener::progression(platform::ProgressionStatus status,
                                           const std::string& name) {
    trace_.write("analytics", {{"status", platform::statusName(status)}, {"name", name}});
    next_.progression(status, name);
}

Trace::Trace(engine::OutputStream out, std::filesystem::path file, engine::Engine& engine)
    : out_(std::move(out)),
      file_(std::move(file)),
      engine_(engine),
      analytics_(*this, platform::Analytics::current()),
      watches_{
          {"hits", &raceView::hits, false, nullptr},
          {"miss", &raceView::missed, true, nullptr},
          {"crash", &raceView::crashed, true, nullptr},
          {"finish", &raceView::finished, true, nullptr},
      } {
    previousSink_ = engine::setLogSink([this](std::string_view line, engine::LogLevel level) {
        write("log", level == engine::LogLevel::warning
                         ? nlohmann::json{{"line", line}, {"level", "warning"}}
                         : nlohmann::json{{"line", line}});
        if (previousSink_) previousSink_(line, level);
    });
    // The engine keeps its listeners, so the trace outlives the engine and is closed first.
    engine_.scenes().addLoadedListener([this](const std::string& scene) {
        if (!closed_) write("scene", {{"scene", scene}});
    });
    platform::Analytics::install(&analytics_);
    engine_.system<engine::Audio>().addOneShotListener([this](const engine::AudioClip& clip) {
        if (!closed_) write("sound", {{"clip", clip.name()}});
    });
    preferences_ = engine_.prefs().all();
}

Trace::~Trace() {
    close();
}

bool Trace::close() {
    if (closed_) return !failed_;
    closed_ = true;
    engine::setLogSink(previousSink_);
    // Only while still in front: a service installed since then is left in place.
    if (&platform::Analytics::current() == &analytics_)
        platform::Analytics::install(&analytics_.next());
    std::string why;
    if (!out_.close(why) && !failed_) fail(why);
    return !failed_;
}

void Trace::fail(const std::string& reason) {
    failed_ = true;  // first, so that the line below is not traced again
    engine::warn("cannot write the trace to " + engine::quotePath(file_) + ": " + reason +
                 "; it ends here");
}

void Trace::write(std::string_view kind, nlohmann::json fields) {
    if (closed_ || failed_) return;
    const engine::Time& t = engine_.time();
    nlohmann::json line = {
        {"frame", t.frameCount}, {"gameTime", t.time}, {"realTime", t.realtime}, {"kind", kind}};
    line.update(fields);
    std::string why;
    if (!out_.write(line.dump() + '\n', why)) fail(why);
}

// A risingOnly watch that reads null, false, true writes one line, at true, and also writes when
// its very first reading is true. The others stay silent from null to a value: hits going null, A,
// B writes only B.
void Trace::afterFrame() {
    for (Watch& w : watches_) {
        nlohmann::json now = w.read();
        if (now == w.last) continue;
        // A value that appears (its object made) is no change of the game's.
        const bool report = !now.is_null() && (w.risingOnly ? now == true : !w.last.is_null());
        w.last = std::move(now);
        if (report) write(w.kind, w.risingOnly ? nlohmann::json::object() : w.last);
    }
    watchPreferences();
    watchPanels();
}

// The first pass finds new and changed keys, the second those that are gone. Only the state at the
// end of a frame counts: a value that goes from 1 to 2 and back within one frame leaves no line.
void Trace::watchPreferences() {
    const auto& now = engine_.prefs().all();
    if (now == preferences_) return;
    for (const auto& [key, value] : now) {
        auto was = preferences_.find(key);
        if (was == preferences_.end() || was->second != value)
            write("preference", {{"key", key}, {"value", value}});
    }
    for (const auto& [key, value] : preferences_)
        if (!now.contains(key)) write("preference", {{"key", key}, {"deleted", true}});
    preferences_ = now;
}

void Trace::watchPanels() {
    for (const auto& [name, shown] : raceView::panels()) {
        auto [it, isNew] = panels_.try_emplace(name, shown);
        // A panel's first look is where the run starts, not news; the flow's changes are.
        if (isNew || it->second == shown) continue;
        it->second = shown;
        write("panel", {{"name", name}, {"shown", shown}});
    }
}

}  // namespace app
