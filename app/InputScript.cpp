#include "app/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/FileLimits.h"
#include "engine/FileRead.h"
#include "engine/Quoted.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

constexpr std::array<std::pair<const char*, engine::GameAction>, engine::kGameActionCount> kActions{{
    {"steer-left", engine::GameAction::SteerLeft},
    {"steer-right", engine::GameAction::SteerRight},
    {"primary", engine::GameAction::Primary},
    {"back", engine::GameAction::Back},
    {"pause", engine::GameAction::Pause},
}};

}  // namespace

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
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string command;
        Event ev{};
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
            auto it = std::find_if(kActions.begin(), kActions.end(), [&](const auto& a) { return name == a.first; });
            ok = ok && it != kActions.end();
            if (ok) ev.action = it->second;
            ev.kind = command == "down" ? Kind::ActionDown : Kind::ActionUp;
        } else if (command == "pointer-down" || command == "pointer-move" || command == "pointer-up") {
            ok = ok && static_cast<bool>(words >> ev.pointer >> ev.position.x >> ev.position.y);
            ev.kind = command == "pointer-down" ? Kind::PointerDown
                      : command == "pointer-move" ? Kind::PointerMove
                                                  : Kind::PointerUp;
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
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    return true;
}

void InputScript::deliver(engine::Engine& e, double now) {
    for (; next_ < events_.size() && events_[next_].time <= now; ++next_) {
        const Event& ev = events_[next_];
        auto& ui = e.system<engine::UiSystem>();
        switch (ev.kind) {
            case Kind::ActionDown: e.system<engine::GameActions>().set(ev.action, true); break;
            case Kind::ActionUp: e.system<engine::GameActions>().set(ev.action, false); break;
            case Kind::PointerDown: ui.pointerDown(ev.pointer, ev.position); break;
            case Kind::PointerMove: ui.pointerMove(ev.pointer, ev.position); break;
            case Kind::PointerUp: ui.pointerUp(ev.pointer, ev.position); break;
        }
    }
}

}  // namespace app
