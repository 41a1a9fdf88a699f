#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "app/ActionNames.h"
#include "app/ControlOnScreen.h"
#include "backend/GameLoop.h"
#include "engine/Engine.h"
#include "engine/FileLimits.h"
#include "engine/FileRead.h"
#include "engine/Log.h"
#include "engine/Quoted.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

using Kind = backend::InputCommand::Kind;

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// The parser's message names only the line, so the path is put in front of it here.
bool InputScript::load(const std::string& path, std::string& error) {
    const engine::FileRead read = engine::readFile(path, engine::limits::kScriptBytes);
    if (!read.ok()) {
        error = "the script " + engine::describeFailedRead(path, read);
        return false;
    }
    if (parse(read.bytes, error)) return true;
    error = "script " + engine::quotePath(path) + ": " + error;
    return false;
}

bool InputScript::parse(const std::string& text, std::string& error) {
    events_.clear();
    next_ = 0;
    waitingSince_ = -1.0;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string command;
        Event ev{};
        ev.line = number;
        if (!(words >> ev.time)) {
            if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": it does not start with a time in seconds";
            return false;
        }
        words >> command;
        bool ok = std::isfinite(ev.time) && ev.time >= 0;
        if (command == "down" || command == "up") {
            std::string name;
            words >> name;
            const std::optional<engine::GameAction> action = actionNamed(name);
            ok = ok && action;
            if (ok) ev.input = backend::InputCommand::gameAction(*action, command == "down");
        } else if (command == "pointer-down" || command == "pointer-move" ||
                   command == "pointer-up") {
            int pointer = 0;
            engine::Vec2 at{0.0f};
            ok = ok && static_cast<bool>(words >> pointer >> at.x >> at.y);
            const Kind kind = command == "pointer-down"   ? Kind::PointerDown
                              : command == "pointer-move" ? Kind::PointerMove
                                                          : Kind::PointerUp;
            ev.input = backend::InputCommand::pointer(kind, pointer, at);
        } else if (command == "tap") {
            ev.verb = Verb::Tap;
            std::getline(words, ev.control);
            ev.control = trimmed(ev.control);
            ok = ok && !ev.control.empty();
        } else if (command == "steer") {
            ev.verb = Verb::Steer;
            ok = ok && static_cast<bool>(words >> ev.dx >> ev.seconds) && std::isfinite(ev.dx) &&
                 std::isfinite(ev.seconds) && ev.seconds >= 0.0;
        } else if (command == "screenshot") {
            ev.input.kind = Kind::Screenshot;
        } else if (command == "quit") {
            ev.verb = Verb::Quit;
        } else {
            ok = false;
        }
        std::string rest;
        if (!ok || words >> rest) {
            error = "line " + std::to_string(number) + ": cannot read " + engine::quote(line);
            return false;
        }
        events_.push_back(ev);
    }
    // Events of the same time keep their order in the file.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return true;
}

void InputScript::feed(backend::GameLoop& loop) {
    // A steer under way moves before anything new starts.
    finger_.feed(loop);
    engine::Engine& e = loop.engine();
    const double now = e.time().realtime;
    for (; next_ < events_.size() && events_[next_].time <= now; ++next_) {
        const Event& ev = events_[next_];
        switch (ev.verb) {
            case Verb::Input:
                loop.submit(ev.input);
                break;
            case Verb::Tap:
                if (!tap(loop, ev, now)) return;
                break;
            case Verb::Steer:
                finger_.drag(loop, e.system<engine::UiSystem>().screenRect().center(), ev.dx,
                             ev.seconds);
                break;
            case Verb::Quit:
                loop.quit();
                break;
        }
    }
}

bool InputScript::tap(backend::GameLoop& loop, const Event& ev, double now) {
    const std::optional<ControlOnScreen> control = controlOnScreen(loop.engine(), ev.control);
    if (control && control->takesPress) {
        waitingSince_ = -1.0;
        finger_.tap(loop, control->centre);
        return true;
    }
    if (waitingSince_ < 0.0) waitingSince_ = now;
    if (now - waitingSince_ < kTapWaitSeconds) return false;
    waitingSince_ = -1.0;
    engine::warn("script line " + std::to_string(ev.line) + ": tap " + engine::quote(ev.control) +
                 (control ? ": something covers that control on screen"
                          : ": no control of that name is on screen"));
    return true;
}

}  // namespace app
