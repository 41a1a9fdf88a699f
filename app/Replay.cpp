#include "app/Replay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "app/ActionNames.h"
#include "app/Session.h"
#include "content/scenes/GameOptions.h"
#include "engine/Engine.h"
#include "engine/FileLimits.h"
#include "engine/FileRead.h"
#include "engine/FloatChars.h"
#include "engine/OutputStream.h"
#include "engine/Quoted.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

using Kind = backend::InputCommand::Kind;

constexpr std::string_view kMagic = "skidra-replay";
constexpr std::string_view kWindowClock = "window";
constexpr std::string_view kResize = "screen";
constexpr std::string_view kPreference = "preference";
constexpr std::string_view kStep = "step";
constexpr double kMaxStepSeconds = 24.0 * 3600.0;  // a frame longer than a day is no frame
// A recording runs at most a day of 60 Hz frames past its last input: anything longer is no
// run anyone recorded, only a replay that would not end.
constexpr std::uint64_t kMaxFramesPastInput = 24ull * 3600ull * 60ull;
constexpr float kMaxScreenSide = 65536.0f;  // pixels; far past any real screen

// Searched in both directions: eventText() finds the word by kind, readEvent() the kind by word.
// Both columns must stay unique, and the array's size must grow with a new entry.
constexpr std::array<std::pair<std::string_view, Kind>, 11> kKinds{{
    {"pointer-down", Kind::PointerDown},
    {"pointer-move", Kind::PointerMove},
    {"pointer-up", Kind::PointerUp},
    {"action-down", Kind::ActionDown},
    {"action-up", Kind::ActionUp},
    {"pause", Kind::Pause},
    {"toggle-pause", Kind::TogglePause},
    {"background", Kind::Background},
    {"toggle-fullscreen", Kind::ToggleFullscreen},
    {"screenshot", Kind::Screenshot},
    {"quit", Kind::Quit},
}};

template <class Number>
bool readNumber(std::string_view text, Number& out) {
    const char* last = text.data() + text.size();
    const auto [end, ec] = engine::fromChars(text.data(), last, out);
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(out)) return false;
    return !text.empty() && ec == std::errc() && end == last;
}

// The headless clock's rate is part of the file: a replay needs the frame length it ran with.
std::string fixedClock() {
    // A file recorded at another rate names another clock, so parse() refuses its clock line
    // instead of playing it with the wrong frame length.
    return "fixed-" + std::to_string(Session::kHeadlessFrameRate);
}

// The shortest text that reads back as the same number.
template <class Number>
std::string written(Number value) {
    std::array<char, 32> buffer{};
    const auto end = engine::toChars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return {buffer.data(), end};
}

std::string writtenSize(const engine::Vec2& size) {
    return written(size.x) + "x" + written(size.y);
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails on its second
// part. Both limits are included, so sides of 1 and 65536 pass and 0.5 does not.
bool readSize(std::string_view text, engine::Vec2& size) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos || !readNumber(text.substr(0, x), size.x) ||
        !readNumber(text.substr(x + 1), size.y))
        return false;
    return size.x >= 1.0f && size.y >= 1.0f && size.x <= kMaxScreenSide && size.y <= kMaxScreenSide;
}

// A value of the run that changes what the game does, by its key in the file; a file without
// the key plays with its default.
template <class Target>
struct Setting {
    // Must be unique across both tables and differ from seed, clock, screen and frames, which
    // parse() tests first.
    std::string_view key;
    std::string (*write)(const Target&);
    // Assigns the value and tells whether the text was a valid one. Whatever `write` produces must
    // pass here, or a recording could not be loaded.
    bool (*read)(std::string_view, Target&);
};

// Any text of a line's one word: the writer's values never hold a space.
bool readWord(std::string_view text, std::string& word) {
    word = text;
    return true;
}

// Assigns before judging: any text but "1" clears the flag, so only the result tells "0" from a
// bad word.
bool readFlag(std::string_view text, bool& flag) {
    flag = text == "1";
    return text == "0" || text == "1";
}

// The command line's options that change the game: a new one is one line here.
const std::array<Setting<Options>, 4> kRunSettings{{
    {"fever", [](const Options& o) { return std::to_string(o.feverLevel); },
     [](std::string_view v, Options& o) {
         return readNumber(v, o.feverLevel) && o.feverLevel >= 0 && o.feverLevel <= kMaxFeverLevel;
     }},
    // The scene's debug sliders take the pointer where they lie.
    {"debug", [](const Options& o) { return std::string(o.debug ? "1" : "0"); },
     [](std::string_view v, Options& o) { return readFlag(v, o.debug); }},
    {"mobile", [](const Options& o) { return std::string(o.mobile ? "1" : "0"); },
     [](std::string_view v, Options& o) { return readFlag(v, o.mobile); }},
    {"traffic", [](const Options& o) { return std::string(o.queueTraffic ? "queue" : "lanes"); },
     [](std::string_view v, Options& o) {
         o.queueTraffic = v == "queue";
         return v == "queue" || v == "lanes";
     }},
}};

// The settings (settings.json) that the runners put in the game's options. The advertising
// identifiers, which the settings hold to letters, digits and ~/._:-, decide whether the
// simulated service's loads can succeed.
const std::array<Setting<content::GameOptions>, 3> kGameSettings{{
    {"steering",
     [](const content::GameOptions& g) {
         return std::string(g.steering == Touchpad::Steering::follow ? "follow" : "pad");
     },
     [](std::string_view v, content::GameOptions& g) {
         g.steering = v == "follow" ? Touchpad::Steering::follow : Touchpad::Steering::pad;
         return v == "follow" || v == "pad";
     }},
    {"ad-app-id", [](const content::GameOptions& g) { return g.adAppId; },
     [](std::string_view v, content::GameOptions& g) { return readWord(v, g.adAppId); }},
    {"reward-video-ad-unit-id", [](const content::GameOptions& g) { return g.rewardVideoAdUnitId; },
     [](std::string_view v, content::GameOptions& g) {
         return readWord(v, g.rewardVideoAdUnitId);
     }},
}};

// Null means the key is not in this table; setUp() and applyStart() use that to pick their own
// settings out of the common list.
template <class Target, std::size_t N>
const Setting<Target>* settingOf(const std::array<Setting<Target>, N>& table,
                                 std::string_view key) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [&](const Setting<Target>& s) { return s.key == key; });
    return it == table.end() ? nullptr : &*it;
}

// Whether `key` names a setting of `table`; `ok` then tells whether `value` is one of its values.
template <class Target, std::size_t N>
bool known(const std::array<Setting<Target>, N>& table, std::string_view key,
           std::string_view value, bool& ok) {
    const Setting<Target>* setting = settingOf(table, key);
    if (!setting) return false;
    // Reading into a throwaway target checks the value without changing any options. For an
    // unknown key `ok` is left alone, which lets parse() try one table after the other.
    Target scratch;
    ok = setting->read(value, scratch);
    return true;
}

// The views point into the text behind `line`, which must outlive them unchanged.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
        // The last word has no blank after it, so npos is cut to the line's length. In "5 quit"
        // the words span 0 to 1 and 2 to 6.
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// readEvent() must take back exactly what this writes, so change the two together.
std::string eventText(const Replay::Event& e) {
    std::string line = std::to_string(e.frame) + " ";
    if (e.resize) return line + std::string(kResize) + " " + writtenSize(e.screen);
    const backend::InputCommand& c = e.command;
    // The result is used directly, so each recorded kind needs an entry in kKinds. None has no
    // entry and is kept out by add(); a resize has already returned above.
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                   [&](const auto& k) { return k.second == c.kind; });
    line += kind->first;
    switch (c.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            return line + " " + std::to_string(c.pointerId) + " " + written(c.position.x) + " " +
                   written(c.position.y);
        case Kind::ActionDown:
        case Kind::ActionUp:
            return line + " " + std::string(actionName(c.action));
        default:
            return line;
    }
}

// The words of an event line after its frame; false when they are not one.
bool readEvent(const std::vector<std::string_view>& words, Replay::Event& e) {
    if (words.size() < 2) return false;
    if (words[1] == kResize) {
        e.resize = true;
        return words.size() == 3 && readSize(words[2], e.screen);
    }
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                   [&](const auto& k) { return k.first == words[1]; });
    if (kind == kKinds.end()) return false;
    backend::InputCommand& c = e.command;
    c.kind = kind->second;
    c.frame = e.frame;
    switch (c.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            return words.size() == 5 && readNumber(words[2], c.pointerId) &&
                   readNumber(words[3], c.position.x) && readNumber(words[4], c.position.y);
        case Kind::ActionDown:
        case Kind::ActionUp: {
            // The count is tested first, so words[2] exists when it is looked up; a wrong count
            // then ends like an unknown name.
            const std::optional<engine::GameAction> action =
                words.size() == 3 ? actionNamed(words[2]) : std::nullopt;
            if (action) c.action = *action;
            return action.has_value();
        }
        default:
            // These kinds carry nothing more, so "7 quit now" is refused.
            return words.size() == 2;
    }
}

}  // namespace

Replay Replay::startOf(engine::Engine& engine, const Options& options) {
    Replay r;
    r.seed_ = options.seed;
    // Both sizes start equal, so afterFrame() records only changes from the size the run began
    // with.
    r.screen_ = r.lastScreen_ = engine.system<engine::UiSystem>().screenSize();
    for (const Setting<Options>& s : kRunSettings)
        r.settings_.emplace_back(s.key, s.write(options));
    for (const Setting<content::GameOptions>& s : kGameSettings)
        r.settings_.emplace_back(s.key, s.write(content::gameOptions()));
    // Taken before the run can change them, so call startOf() before the first frame; applyStart()
    // puts back these values.
    r.preferences_ = engine.prefs().all();
    return r;
}

// Commands must come in with frames that never go down: text() writes them in this order, and
// parse() refuses a drop.
void Replay::add(const backend::InputCommand& command) {
    if (command.kind == Kind::None) return;
    events_.push_back({.frame = command.frame, .command = command});
}

// Call once per frame. On the window's clock a step's index in steps_ is its frame number less
// one, so a missed or doubled call would shift all later steps.
void Replay::afterFrame(engine::Engine& engine, double frameSeconds) {
    if (windowClock_) steps_.push_back(frameSeconds);
    const engine::Vec2 screen = engine.system<engine::UiSystem>().screenSize();
    if (screen == lastScreen_) return;
    lastScreen_ = screen;
    events_.push_back({.frame = engine.time().frameCount, .resize = true, .screen = screen});
}

std::string Replay::text() const {
    std::ostringstream out;
    out << kMagic << ' ' << kVersion << '\n'
        << "seed=" << seed_ << '\n'
        << "clock=" << (windowClock_ ? std::string(kWindowClock) : fixedClock()) << '\n'
        << "screen=" << writtenSize(screen_) << '\n'
        << "frames=" << frames_ << '\n';
    for (const auto& [key, value] : settings_) out << key << '=' << value << '\n';
    // The key goes out as a JSON string, so blanks, quotes and line breaks in it cannot break up
    // the line. Bytes that are not UTF-8 are replaced, where dump() would throw by default.
    for (const auto& [key, value] : preferences_)
        out << kPreference << ' '
            << nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << ' ' << value << '\n';
    // Each frame's step after the frame's commands.
    std::size_t next = 0;
    // `next` only moves forward, so no event is written twice. With two steps and a command in
    // frame 2, the order is the step of frame 1, the command, the step of frame 2.
    const auto eventsUpTo = [&](std::uint64_t frame) {
        for (; next < events_.size() && events_[next].frame <= frame; ++next)
            out << eventText(events_[next]) << '\n';
    };
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        eventsUpTo(i + 1);
        out << i + 1 << ' ' << kStep << ' ' << written(steps_[i]) << '\n';
    }
    // The largest frame number lets out the rest: commands after the last step, or the whole list
    // on the fixed clock, where steps_ is empty.
    eventsUpTo(~std::uint64_t{0});
    return out.str();
}

bool Replay::save(const std::filesystem::path& file, std::string& error) const {
    return engine::writeOutput(file, text(), error);
}

bool Replay::load(const std::filesystem::path& file, std::string& error) {
    const engine::FileRead read = engine::readFile(file, engine::limits::kReplayBytes);
    if (!read.ok()) {
        error = "the replay " + engine::describeFailedRead(file, read);
        return false;
    }
    if (parse(read.bytes, error)) return true;
    error = "replay " + engine::quotePath(file) + " " + error;
    return false;
}

bool Replay::parse(const std::string& text, std::string& error) {
    *this = Replay{};
    std::istringstream lines(text);
    std::string line;
    int number = 1;
    const auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    const std::string header = std::string(kMagic) + " " + std::to_string(kVersion);
    if (!std::getline(lines, line) || (line != header && line != header + "\r")) {
        if (line.rfind(kMagic, 0) == 0) {
            const std::size_t version = line.find_first_not_of(' ', kMagic.size());
            return fail("version " + engine::quote(line.substr(std::min(version, line.size()))) +
                        ", this game plays version " + std::to_string(kVersion));
        }
        return fail("not a replay: it does not start with '" + header + "'");
    }
    std::set<std::string, std::less<>> given;
    int lastEventLine = 0;
    int framesLine = 0;
    std::uint64_t lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty() || words[0].front() == '#') continue;
        const std::string cannotRead = "cannot read " + engine::quote(line);
        if (std::isdigit(static_cast<unsigned char>(words[0].front()))) {
            std::uint64_t frame = 0;
            if (!readNumber(words[0], frame) || frame == 0) return fail(cannotRead);
            if (frame < lastFrame)
                return fail("frame " + std::to_string(frame) + " comes after frame " +
                            std::to_string(lastFrame) + "; frames never go down");
            lastFrame = frame;
            if (words.size() > 1 && words[1] == kStep) {
                double seconds = 0.0;
                if (words.size() != 3 || !readNumber(words[2], seconds) || seconds < 0.0 ||
                    seconds > kMaxStepSeconds)
                    return fail(cannotRead);
                if (frame != steps_.size() + 1)
                    return fail("the step of frame " + std::to_string(frame) + " where frame " +
                                std::to_string(steps_.size() + 1) + "'s is due");
                steps_.push_back(seconds);
                continue;
            }
            Event e;
            e.frame = frame;
            if (!readEvent(words, e)) return fail(cannotRead);
            events_.push_back(e);
            lastEventLine = number;
        } else if (words[0] == kPreference) {
            const std::size_t space = line.find_last_of(" \t");
            const std::string_view rest = std::string_view(line).substr(0, space);
            const std::string_view key = rest.substr(rest.find(kPreference) + kPreference.size());
            const nlohmann::json name = nlohmann::json::parse(key, nullptr, false);
            int value = 0;
            if (words.size() < 3 || !name.is_string() ||
                !readNumber(std::string_view(line).substr(space + 1), value))
                return fail(cannotRead);
            preferences_[name.get<std::string>()] = value;
        } else {
            const std::size_t equals = line.find('=');
            if (words.size() != 1 || equals == std::string::npos) return fail(cannotRead);
            const std::string_view word = words[0];
            const std::string key(word.substr(0, word.find('=')));
            const std::string_view value = word.substr(word.find('=') + 1);
            if (given.count(key)) return fail("a second " + engine::quote(key + "=") + " line");
            given.insert(key);
            bool ok = true;
            if (key == "seed") {
                ok = readNumber(value, seed_);
            } else if (key == "clock") {
                windowClock_ = value == kWindowClock;
                ok = value == kWindowClock || value == fixedClock();
            } else if (key == "screen") {
                ok = readSize(value, screen_);
            } else if (key == "frames") {
                ok = readNumber(value, frames_);
                framesLine = number;
            } else if (known(kRunSettings, key, value, ok) ||
                       known(kGameSettings, key, value, ok)) {
                settings_.emplace_back(key, value);
            } else {
                return fail("no option " + engine::quote(key) + " in a replay");
            }
            if (!ok) return fail(cannotRead);
        }
    }
    for (const char* key : {"seed", "clock", "screen", "frames"})
        if (!given.count(key)) {
            error = "has no '" + std::string(key) + "=' line";
            return false;
        }
    if (steps_.size() != (windowClock_ ? frames_ : 0)) {
        error = "has " + std::to_string(steps_.size()) + " frame steps for its " +
                std::to_string(frames_) + " frames on the " +
                (windowClock_ ? "window's clock" : "fixed clock");
        return false;
    }
    const std::uint64_t lastInput = events_.empty() ? 0 : events_.back().frame;
    if (frames_ > lastInput + kMaxFramesPastInput) {
        number = framesLine;
        return fail(std::to_string(frames_) + " frames run more than " +
                    std::to_string(kMaxFramesPastInput) + " (a day at 60 Hz) past the last input");
    }
    // A command after the last frame came as the run ended (a window closed): it changes nothing.
    if (!events_.empty() && events_.back().frame > frames_ + 1) {
        number = lastEventLine;
        return fail("frame " + std::to_string(events_.back().frame) + " is past the run's " +
                    std::to_string(frames_) + " frames");
    }
    return true;
}

// Takes only the settings found in kRunSettings and leaves the game's own to applyStart(). A
// setting that the file lacks keeps the value `options` came with.
void Replay::setUp(Options& options) const {
    options.seed = seed_;
    options.headless = true;
    // A run that ended before its first frame; any other ends with its last frame.
    options.seconds = frames_ == 0 ? std::optional(0.0) : std::nullopt;
    for (const auto& [key, value] : settings_)
        if (const Setting<Options>* run = settingOf(kRunSettings, key)) run->read(value, options);
}

void Replay::applyStart(engine::Engine& engine) const {
    engine.system<engine::UiSystem>().setScreenSize(screen_);
    for (const auto& [key, value] : settings_)
        if (const Setting<content::GameOptions>* game = settingOf(kGameSettings, key))
            game->read(value, content::gameOptions());
    engine::Preferences& prefs = engine.prefs();
    // Declared ahead of the clearing and alive to the end of the function, so it spans the
    // deletion and all the writes.
    const engine::Preferences::Batch batch(prefs);
    // Cleared first, so that a preference set here but absent from the recording does not carry
    // over into the replayed run.
    prefs.deleteAll();
    for (const auto& [key, value] : preferences_) prefs.setInt(key, value);
}

}  // namespace app
