#include "backend/GameLoop.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameActions.h"
#include "engine/ui/UiSystem.h"

namespace backend {

using Kind = InputCommand::Kind;

GameLoop::GameLoop(engine::Engine& engine, int frameCap, double now)
    : engine_(engine), pacer_(frameCap, now) {}

void GameLoop::pause() {
    if (pacer_.paused()) return;
    pacer_.pause();
    if (onPauseChanged) onPauseChanged(true);
}

void GameLoop::resume(double now) {
    if (!pacer_.paused()) return;
    pacer_.resume(now);
    if (onPauseChanged) onPauseChanged(false);
}

void GameLoop::handle(const InputCommand& c, double now, WindowRequests& requests) {
    auto& ui = engine_.system<engine::UiSystem>();
    switch (c.kind) {
        case Kind::PointerDown:
            if (paused()) {
                resume(now);  // the press that resumes is not the game's
                return;
            }
            ui.pointerDown(c.pointerId, c.position);
            break;
        case Kind::PointerMove:
            if (!paused()) ui.pointerMove(c.pointerId, c.position);
            break;
        case Kind::PointerUp:
            // Delivered even while paused, so no pointer stays pressed across the pause.
            if (ui.isPointerDown(c.pointerId)) ui.pointerUp(c.pointerId, c.position);
            break;
        case Kind::ActionDown:
            if (paused()) {
                if (c.action == engine::GameAction::Primary) resume(now);
                return;
            }
            engine_.system<engine::GameActions>().set(c.action, true);
            break;
        case Kind::ActionUp:
            engine_.system<engine::GameActions>().set(c.action, false);
            break;
        case Kind::Pause:
        case Kind::Background:
            pause();
            break;
        case Kind::TogglePause:
            if (paused())
                resume(now);
            else
                pause();
            break;
        case Kind::ToggleFullscreen:
            requests.toggleFullscreen = true;
            break;
        case Kind::Screenshot:
            requests.screenshot = true;
            break;
        case Kind::Quit:
            requests.quit = true;
            break;
        case Kind::PadAdded:
        case Kind::PadRemoved:
        case Kind::None:
            break;
    }
}

bool GameLoop::step(double now) {
    const double real = pacer_.frameDue(now);
    if (real < 0.0) return false;
    lastFrame_ = real;
    engine_.runFrame(real);
    return true;
}

float GameLoop::drawAlpha(double now) const {
    const engine::Time& t = engine_.time();
    if (t.fixedDeltaTime <= 0.0f) return 0.0f;
    const double ahead = pacer_.sinceFrame(now) * std::max(0.0f, t.timeScale) / t.fixedDeltaTime;
    return static_cast<float>(std::min(1.0, t.physicsInterpolation() + ahead));
}

}  // namespace backend
