// Recorded runs: a run recorded with --record and played with --replay ends in the same state,
// whatever fed it (the autopilot, a script, a window's mouse and keys with a pause and a resize),
// and a replay file that cannot be played stops the run before it starts.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/ControlOnScreen.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "app/ReplayPlayer.h"
#include "app/Session.h"
#include "app/StateSnapshot.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "content/scenes/GameOptions.h"
#include "engine/FileLimits.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "race/StoredVehicle.h"
#include "race/Strings.h"

namespace {

nlohmann::json stateIn(const std::filesystem::path& file) {
    return app::withoutRealTime(nlohmann::json::parse(test::slurp(file)));
}

// What a trace says happened, frame by frame, without the log (a script's run logs its own
// lines) and without the real times.
std::vector<nlohmann::json> eventsIn(const std::filesystem::path& trace) {
    std::vector<nlohmann::json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event["kind"] == "log") continue;
        event.erase("realTime");
        events.push_back(std::move(event));
    }
    return events;
}

// Records a run of the binary with `args`, replays it in a fresh data folder and returns both
// states and traces, without their real-time fields.
struct RecordedRun {
    nlohmann::json recorded;
    nlohmann::json replayed;
    std::vector<nlohmann::json> recordedEvents;
    std::vector<nlohmann::json> replayedEvents;
    std::string replay;  // the file's text
};

RecordedRun recordAndReplay(const test::Args& args, const std::string& storedPreferences) {
    test::TempDir data, replayData;
    std::ofstream(data.path() / engine::Preferences::kFileName) << storedPreferences;
    const auto replayFile = data.path() / "run.replay";
    const auto runOf = [](const test::TempDir& dir) {
        return test::Args{"--headless",
                          "--data-dir",
                          dir.path().string(),
                          "--state",
                          (dir.path() / "state.json").string(),
                          "--trace",
                          (dir.path() / "trace.jsonl").string()};
    };
    test::Args recording = args;
    const test::Args recordingRun = runOf(data);
    recording.insert(recording.end(), recordingRun.begin(), recordingRun.end());
    recording.insert(recording.end(), {"--record", replayFile.string()});
    const test::Outcome recorded = test::runBinary(recording);
    EXPECT_EQ(recorded.exitCode, 0) << recorded.err;
    test::Args replaying{"--replay", replayFile.string()};
    const test::Args replayRun = runOf(replayData);
    replaying.insert(replaying.end(), replayRun.begin(), replayRun.end());
    const test::Outcome replayed = test::runBinary(replaying);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_FALSE(std::filesystem::exists(replayData.path() / engine::Preferences::kFileName))
        << "a replay never saves over the player's progress";
    return {stateIn(data.path() / "state.json"), stateIn(replayData.path() / "state.json"),
            eventsIn(data.path() / "trace.jsonl"), eventsIn(replayData.path() / "trace.jsonl"),
            test::slurp(replayFile)};
}

// Both runs end in the same state, through the same events at the same frames.
void expectTheSameRun(const RecordedRun& run) {
    EXPECT_EQ(run.replayed, run.recorded);
    ASSERT_EQ(run.replayedEvents.size(), run.recordedEvents.size());
    for (std::size_t i = 0; i < run.recordedEvents.size(); ++i)
        ASSERT_EQ(run.replayedEvents[i], run.recordedEvents[i]) << "event " << i;
}

// With the queue traffic and the phone's advertising on, from a stored total of 800, the
// autopilot buys the second vehicle on the first start screen and, with seed 1, completes level 2
// at 115 s: the replay must start from the recorded preferences and options to play the same
// race.
TEST(ReplayRun, AnAutopilotRunOfTwoLevelsPlaysBackToTheSameState) {
    const RecordedRun run = recordAndReplay(
        {"--autopilot", "--seed", "1", "--seconds", "130", "--traffic", "queue", "--mobile"},
        R"({"totalScore": 800})");
    const nlohmann::json& stored = run.recorded["preferences"];
    EXPECT_GE(stored[Strings::LEVELNUMBER_KEY].get<int>(), 2);
    EXPECT_EQ(stored[kPlayerCarNumberKey].get<int>(), 1);
    expectTheSameRun(run);
    EXPECT_NE(run.replay.find("\npreference \"totalScore\" 800\n"), std::string::npos);
}

// Scripted runs, one with taps (powers among them), drags, keys and pointers, one as on a phone
// through a rewarded video watched to the end, which advances the level.
TEST(ReplayRun, ScriptedRunsPlayBackToTheSameState) {
    struct Case {
        const char* what;
        test::Args args;
        const char* stored;
        const char* script;
        const char* field;  // a JSON pointer into the state, and what the run leaves there
        nlohmann::json value;
        std::vector<const char*> lines;  // in the replay file
    };
    const Case cases[] = {
        {"taps and steers",
         {"--seed", "4"},
         "{}",
         "1.0 tap StartButton\n"
         "1.5 tap BoldozerButton\n"
         "2.0 steer -150 0.5\n"
         "4.0 steer 220 0.8\n"
         "6.0 down steer-left\n"
         "6.4 up steer-left\n"
         "6.6 tap LazerButton\n"
         "7.0 pointer-down 3 540 700\n"
         "7.2 pointer-move 3 400 700\n"
         "7.3 pointer-up 3 400 700\n"
         "11.5 quit\n",
         "/player/startHelp",  // the tap started the race
         false,
         {" pointer-down 3 540 700\n", " action-up steer-left\n"}},
        {"a rewarded video on the phone",
         {"--mobile", "--seed", "1", "--seconds", "22"},
         R"({"levelNumber": 2})",
         "3.5 tap SkipLevelButton\n",
         "/preferences/levelNumber",
         3,
         {"\nmobile=1\n", "\nad-app-id="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir scriptDir;
        const auto script = scriptDir.path() / "play.txt";
        std::ofstream(script) << c.script;
        test::Args args = c.args;
        args.insert(args.end(), {"--script", script.string()});
        const RecordedRun run = recordAndReplay(args, c.stored);
        EXPECT_EQ(run.recorded[nlohmann::json::json_pointer(c.field)], c.value);
        expectTheSameRun(run);
        for (const char* line : c.lines)
            EXPECT_NE(run.replay.find(line), std::string::npos) << line;
    }
}

// A window as the loop sees it: a real clock whose turns take uneven times (a refresh, now and
// then a stall), a screen whose size the test may change, and the player's SDL events of each
// turn from `play`.
class ScriptedWindow : public backend::Frontend {
public:
    std::function<void(int turn, std::deque<SDL_Event>& events)> play;
    glm::ivec2 screen{720, 1280};

    std::optional<glm::ivec2> screenSize() const override { return screen; }
    bool nextEvent(SDL_Event& e) override {
        if (!asked_) play(turn_, events_);
        asked_ = true;
        if (events_.empty()) return false;
        e = events_.front();
        events_.pop_front();
        return true;
    }
    void beginTurn() override {
        ++turn_;
        asked_ = false;
    }
    bool realClock() const override { return true; }
    double clockSeconds() const override { return now_; }
    void sleep(double seconds) override {
        now_ += std::max(0.0, seconds) + (turn_ % 13 == 0 ? 0.045 : 0.0007 * (turn_ % 5));
    }

private:
    int turn_ = 0;
    bool asked_ = false;
    double now_ = 0.0;
    std::deque<SDL_Event> events_;
};

SDL_Event key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event click(Uint32 type, const glm::ivec2& at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = at.x;
    e.button.y = at.y;
    return e;
}

SDL_Event drag(const glm::ivec2& at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = at.x;
    e.motion.y = at.y;
    return e;
}

// Plays the game through the window's clock and input mapping with everything a player does
// there: focus loss holds it for many turns and a click resumes, the window grows, a click starts
// the race, a drag and a held key steer, and closing the window ends the run. Played back headless,
// with the recorded frame lengths, the recording reaches the same state.
TEST(ReplayRun, AWindowsRunWithAPauseAndAResizePlaysBackHeadless) {
    const engine::LogSink previous = engine::setLogSink([](std::string_view, engine::LogLevel) {});
    const content::GameOptions gameOptions = content::gameOptions();
    test::TempDir data;
    const auto replayFile = data.path() / "window.replay";
    nlohmann::json recorded;
    std::uint64_t pausedTurns = 0;
    bool resumedOnStart = false;
    {
        app::Options options;
        options.headless = true;
        options.seed = 6;
        options.dataDir = data.path().string();
        app::Session session(options);
        ScriptedWindow window;
        // As in the window, the first layouts fit the window's size.
        session.engine().system<engine::UiSystem>().setScreenSize(engine::Vec2(window.screen));
        session.record(replayFile.string());
        session.boot();
        engine::Engine& e = session.engine();
        std::optional<int> startedAt;
        const auto fromScreen = [&](const engine::Vec2& at) {
            return glm::ivec2(static_cast<int>(at.x), window.screen.y - static_cast<int>(at.y));
        };
        window.play = [&](int turn, std::deque<SDL_Event>& events) {
            if (turn == 80) {
                SDL_Event lost{};
                lost.type = SDL_WINDOWEVENT;
                lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                events.push_back(lost);
            }
            if (turn > 80 && turn < 120) ++pausedTurns;
            const std::optional<app::ControlOnScreen> start =
                app::controlOnScreen(e, "StartButton");
            // The click that resumes is not the game's: it does not start the race.
            if (turn == 120 && start) {
                resumedOnStart = true;
                events.push_back(click(SDL_MOUSEBUTTONDOWN, fromScreen(start->centre)));
                events.push_back(click(SDL_MOUSEBUTTONUP, fromScreen(start->centre)));
            }
            // The focus loss left the pause menu open over the start screen.
            if (turn == 125) events.push_back(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
            if (turn == 130) window.screen = {1080, 1920};
            if (turn >= 200 && !startedAt && start) {
                startedAt = turn;
                events.push_back(click(SDL_MOUSEBUTTONDOWN, fromScreen(start->centre)));
                events.push_back(click(SDL_MOUSEBUTTONUP, fromScreen(start->centre)));
            }
            if (!startedAt) return;
            const int since = turn - *startedAt;
            const glm::ivec2 centre = window.screen / 2;
            if (since == 60) events.push_back(click(SDL_MOUSEBUTTONDOWN, centre));
            if (since > 60 && since <= 90)
                events.push_back(drag(centre + glm::ivec2(4 * (since - 60), 0)));
            if (since == 91)
                events.push_back(click(SDL_MOUSEBUTTONUP, centre + glm::ivec2(120, 0)));
            if (since == 200) events.push_back(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
            if (since == 230) events.push_back(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
            if (since == 400) {
                SDL_Event close{};
                close.type = SDL_QUIT;
                events.push_back(close);
            }
        };
        EXPECT_EQ(session.play(window, {}), 0);
        ASSERT_TRUE(startedAt);
        recorded = app::withoutRealTime(app::stateSnapshot(e));
    }
    EXPECT_FALSE(recorded["player"]["startHelp"].get<bool>()) << "the click started the race";
    EXPECT_GT(pausedTurns, 30u);
    EXPECT_TRUE(resumedOnStart);

    app::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.load(replayFile, error)) << error;
    const std::string text = test::slurp(replayFile);
    for (const char* line : {" toggle-pause\n", " screen 1080x1920\n", " action-down steer-left\n",
                             " pointer-move 0 ", " quit\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find("\nscreen=720x1280\n"), std::string::npos);
    EXPECT_NE(text.find("\nclock=window\n"), std::string::npos);
    const std::vector<double>& steps = replay.steps();
    ASSERT_EQ(steps.size(), replay.frames());
    EXPECT_GT(*std::max_element(steps.begin(), steps.end()), 0.05) << "the stalls are recorded";
    nlohmann::json replayed;
    {
        app::Options options;
        options.replayFile = replayFile.string();
        options.dataDir = data.path().string();
        replay.setUp(options);
        app::Session session(options);
        session.replay(std::move(replay));
        EXPECT_EQ(app::runHeadless(session, options), 0);
        replayed = app::withoutRealTime(app::stateSnapshot(session.engine()));
    }
    EXPECT_EQ(replayed, recorded);
    content::gameOptions() = gameOptions;
    engine::setLogSink(previous);
}

TEST(ReplayFile, ItsTextReadsBackAsItWasWritten) {
    const std::string text =
        "skidra-replay 1\n"
        "seed=18446744073709551615\n"
        "clock=window\n"
        "screen=540x960.5\n"
        "frames=4\n"
        "fever=3\n"
        "debug=1\n"
        "steering=follow\n"
        "preference \"a key with \\\"quotes\\\" and spaces\" -7\n"
        "preference \"totalScore\" 700\n"
        "1 pointer-down 0 0.1 959.25\n"
        "1 pointer-move 0 1e-07 3.4028235e+38\n"
        "1 pointer-up 0 -5 7\n"
        "1 step 0.016666666666666666\n"
        "2 action-down steer-right\n"
        "2 action-up primary\n"
        "2 step 0.25\n"
        "3 pause\n"
        "3 toggle-pause\n"
        "3 background\n"
        "3 step 0\n"
        "4 screen 960x540\n"
        "4 toggle-fullscreen\n"
        "4 screenshot\n"
        "4 step 1e-05\n"
        "5 quit\n";
    app::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(text, error)) << error;
    EXPECT_EQ(replay.text(), text);
    EXPECT_TRUE(replay.windowClock());
    EXPECT_EQ(replay.frames(), 4u);
    ASSERT_EQ(replay.events().size(), 12u);
    EXPECT_EQ(replay.steps(), (std::vector<double>{1.0 / 60.0, 0.25, 0.0, 1e-05}));
    app::Options options;
    replay.setUp(options);
    EXPECT_EQ(options.seed, 18446744073709551615u);
    EXPECT_EQ(options.feverLevel, 3);
    EXPECT_TRUE(options.debug);
    EXPECT_TRUE(options.headless);
    EXPECT_FALSE(options.seconds) << "the replay's player ends the run";
    EXPECT_EQ(replay.events()[1].command.position.x, 1e-07f);
}

// Every file that cannot be played: one line on standard error naming the file (and the line
// when there is one), exit code 2, and the run never starts, so nothing is written.
TEST(ReplayFile, AFileThatCannotBePlayedStopsTheRunWithOneLine) {
    const std::string head = "skidra-replay 1\nseed=1\nclock=fixed-60\nscreen=1080x1920\n";
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file
        const char* says;
    };
    const Case cases[] = {
        {"a missing file", std::nullopt, "run.replay"},
        {"another version", "skidra-replay 2\nseed=1\n",
         "line 1: version '2', this game plays version 1"},
        {"not a replay", "{\"frames\": 3}\n", "line 1: not a replay"},
        {"a garbage line", head + "frames=9\n\x01\x02garbage\n", "line 6: cannot read"},
        {"frames going backwards", head + "frames=9\n5 quit\n4 pause\n",
         "line 7: frame 4 comes after frame 5"},
        {"an unknown command", head + "frames=9\n3 jump 1 2\n", "line 6: cannot read '3 jump 1 2'"},
        {"an unknown action", head + "frames=9\n3 action-down fly\n", "line 6: cannot read"},
        {"a pointer without its place", head + "frames=9\n3 pointer-down 1 540\n",
         "line 6: cannot read"},
        {"an option of no replay", head + "frames=9\nturbo=1\n", "line 6: no option 'turbo'"},
        {"a bad option value", head + "frames=9\nsteering=wild\n", "line 6: cannot read"},
        {"a second seed", head + "frames=9\nseed=2\n", "line 6: a second 'seed='"},
        {"no frames line", head, "has no 'frames=' line"},
        {"a command past the run's end", head + "frames=9\n11 quit\n",
         "line 6: frame 11 is past the run's 9 frames"},
        {"a step on the fixed clock", head + "frames=1\n1 step 0.02\n",
         "has 1 frame steps for its 1 frames on the fixed clock"},
        {"a frame of the window's clock without its step",
         "skidra-replay 1\nseed=1\nclock=window\nscreen=9x9\nframes=2\n1 step 0.02\n",
         "has 1 frame steps for its 2 frames on the window's clock"},
        {"a step out of turn",
         "skidra-replay 1\nseed=1\nclock=window\nscreen=9x9\nframes=2\n2 step 0.02\n",
         "line 6: the step of frame 2 where frame 1's is due"},
        {"a negative step",
         "skidra-replay 1\nseed=1\nclock=window\nscreen=9x9\nframes=1\n1 step -1\n",
         "line 6: cannot read '1 step -1'"},
        {"frames that would run for ages after the last input",
         head + "frames=1000000000000\n3 pointer-down 1 5 5\n",
         "line 5: 1000000000000 frames run more than 5184000 (a day at 60 Hz) past the last input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir data;
        const auto file = data.path() / "run.replay";
        if (c.text) std::ofstream(file, std::ios::binary) << *c.text;
        const auto state = data.path() / "state.json";
        const test::Outcome run =
            test::runBinary({"--replay", file.string(), "--data-dir", data.path().string(),
                             "--state", state.string()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("skidra: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(state));
    }
}

// A replay that pauses, or goes to the background, and is never resumed in time ends there
// instead of spinning for ever; one whose pause is resumed runs its frames out.
TEST(ReplayRun, APauseThatNothingResumesEndsTheReplay) {
    const std::string head = "skidra-replay 1\nseed=1\nclock=fixed-60\nscreen=1080x1920\n";
    struct Case {
        const char* what;
        std::string input;
        std::uint64_t frames;  // run before the end
    };
    const Case cases[] = {
        {"a pause", "3 pause\n", 2},
        {"a toggled pause: the game's menu, the loop runs on", "3 toggle-pause\n", 100},
        {"the background", "3 background\n", 2},
        {"a resume a paused run never reaches", "3 pause\n50 toggle-pause\n", 2},
        {"a pause resumed at once", "3 pause\n3 toggle-pause\n", 100},
    };
    constexpr int kEnoughTurns = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::Replay replay;
        std::string error;
        ASSERT_TRUE(replay.parse(head + "frames=100\n" + c.input, error)) << error;
        engine::Engine e{engine::Engine::Config{}};
        app::ReplayPlayer player(std::move(replay));
        backend::GameLoop loop(e, player, {});
        loop.addSource(player);
        int turns = 0;
        while (turns < kEnoughTurns && loop.turn()) ++turns;
        EXPECT_LT(turns, kEnoughTurns) << "the replay never ended";
        EXPECT_EQ(e.time().frameCount, c.frames);
    }
}

// The last frame a replay may run is a day of 60 Hz frames past its last input.
TEST(ReplayFile, ItsFramesGoAtMostADayPastItsLastInput) {
    const std::string head = "skidra-replay 1\nseed=1\nclock=fixed-60\nscreen=1080x1920\n";
    const std::uint64_t day = 24ull * 3600ull * 60ull;
    for (const std::uint64_t last : {std::uint64_t{0}, std::uint64_t{7}}) {
        SCOPED_TRACE(last);
        const std::string input = last ? std::to_string(last) + " pointer-down 1 5 5\n" : "";
        app::Replay replay;
        std::string error;
        EXPECT_TRUE(
            replay.parse(head + "frames=" + std::to_string(last + day) + "\n" + input, error))
            << error;
        EXPECT_FALSE(
            replay.parse(head + "frames=" + std::to_string(last + day + 1) + "\n" + input, error));
        EXPECT_NE(error.find("line 5: "), std::string::npos) << error;
    }
}

TEST(ReplayFile, AFileOverTheCapIsRefusedUnread) {
    test::TempDir data;
    const auto file = data.path() / "huge.replay";
    std::ofstream(file) << "skidra-replay 1\n";
    std::filesystem::resize_file(file, engine::limits::kReplayBytes + 1);
    const test::Outcome run = test::runBinary({"--replay", file.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
}

TEST(ReplayCommandLine, AReplayPlaysHeadlessAndTakesNothingItsRecordingFixes) {
    const app::ParseResult alone = app::parseCommandLine({"--replay", "run.replay"});
    EXPECT_EQ(alone.error, "");
    EXPECT_TRUE(alone.options.headless);
    EXPECT_EQ(alone.options.replayFile, "run.replay");
    for (const test::Args& with :
         {test::Args{"--autopilot"}, test::Args{"--script", "s.txt"}, test::Args{"--seed", "3"},
          test::Args{"--seconds", "5"}, test::Args{"--fever", "2"}, test::Args{"--record", "r"},
          test::Args{"--window", "300x400"}}) {
        test::Args args{"--replay", "run.replay"};
        args.insert(args.end(), with.begin(), with.end());
        EXPECT_EQ(app::parseCommandLine(args).error,
                  "--replay plays the recorded run as it was; it cannot go with " + with[0]);
    }
    EXPECT_NE(app::parseCommandLine({"--record", "r", "--showcase"}).error, "");
}

TEST(ReplayRun, ARecordingThatCannotBeWrittenFailsTheRun) {
    test::TempDir data;
    std::ofstream(data.path() / "file") << "in the way";
    const test::Outcome run =
        test::runBinary({"--headless", "--seconds", "0.5", "--data-dir", data.path().string(),
                         "--record", (data.path() / "file" / "run.replay").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the recording to "), std::string::npos) << run.err;
}

}  // namespace
