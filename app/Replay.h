#pragma once
// A recorded run, for --record and --replay: what the run started from (its seed, its stored
// preferences, the screen and the options that change what the game does), every input command
// that reached GameLoop::submit, with the game frame it entered, and, when a window's clock
// timed the run, the real seconds of every frame. Played back headless, it runs the same frames
// of the same lengths with the same input, so it ends in the same state. The file is text, a
// line each:
//
//     skidra-replay 1                the format and its version
//     seed=9                         the random generator's seed
//     clock=fixed-60                 the headless 60 Hz clock; "window": the wall clock's frames
//     screen=1080x1920               the interface's size in pixels at the start
//     frames=2400                    the game frames the run ran
//     fever=0                        the options that change the game (kRunSettings and
//     steering=pad                   kGameSettings in Replay.cpp)
//     preference "totalScore" 700    a stored preference at the start: its key as a JSON string
//     12 pointer-down 1 540 960      a command: its frame, then as a script writes it
//     12 pointer-up 1 540 960
//     30 action-down primary
//     31 toggle-pause                the loop's own commands: pause, toggle-pause, background,
//     90 screen 960x540              toggle-fullscreen, screenshot, quit; or a new screen size
//     90 step 0.016734               with clock=window: the real seconds of frame 90, after
//                                    the frame's commands; one for every frame, in turn
//
// Frames never go down, and the run's frames go at most a day of 60 Hz frames (5184000) past
// its last command. Blank lines and lines starting with # are skipped.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "backend/InputCommand.h"
#include "engine/Math.h"

namespace engine {
class Engine;
}

namespace app {

class Replay {
public:
    static constexpr int kVersion = 1;

    // One thing that happened before a game frame: an input command, or the screen's new size.
    struct Event {
        std::uint64_t frame = 0;
        bool resize = false;
        backend::InputCommand command{};  // when not a resize
        engine::Vec2 screen{0.0f};        // when a resize
    };

    // The start of a recording of `engine`'s run, just before its first scene loads.
    static Replay startOf(engine::Engine& engine, const Options& options);
    // The run's frames are timed by a window's clock: each one's length is recorded.
    void timedByWindow() { windowClock_ = true; }
    // Reads a replay file; false with one line in `error` naming the file and the line.
    bool load(const std::filesystem::path& file, std::string& error);
    bool parse(const std::string& text, std::string& error);
    // The file's text, and the file written to an output (OutputStream.h: a file atomically);
    // false with the reason in `error`.
    std::string text() const;
    bool save(const std::filesystem::path& file, std::string& error) const;

    // While recording: a command as it enters the loop; after every frame, with the real
    // seconds it covered; and at the end.
    void add(const backend::InputCommand& command);
    void afterFrame(engine::Engine& engine, double frameSeconds);
    void finish(std::uint64_t frames) { frames_ = frames; }

    // What the command line of the replay's run becomes: the recorded seed and options,
    // headless (the replay's player ends it after the recorded frames).
    void setUp(Options& options) const;
    // Puts the engine, made with setUp's options, where the recorded run started, before its
    // first scene loads.
    void applyStart(engine::Engine& engine) const;

    bool windowClock() const { return windowClock_; }
    std::uint64_t frames() const { return frames_; }
    const std::vector<Event>& events() const { return events_; }
    // With the window's clock, the real seconds of each frame from the first; else none.
    const std::vector<double>& steps() const { return steps_; }

private:
    std::uint64_t seed_ = 0;
    bool windowClock_ = false;
    engine::Vec2 screen_{0.0f};
    engine::Vec2 lastScreen_{0.0f};  // while recording
    std::uint64_t frames_ = 0;
    std::vector<std::pair<std::string, std::string>> settings_;  // key, value as written
    std::map<std::string, int, std::less<>> preferences_;
    std::vector<Event> events_;
    std::vector<double> steps_;
};

}  // namespace app
