/*
 * Turns presses, moves and lifts into pointer commands for the loop, and remembers the last
 * position sent so that a lift lands there. A timed drag begins with a press; each feed() then
 * moves it on by the engine's real time and lifts it at the end.
 */
#include "backend/Finger.h"

#include <algorithm>

#include "backend/GameLoop.h"
#include "engine/Engine.h"

namespace backend {

using Kind = InputCommand::Kind;

void Finger::send(GameLoop& loop, Kind kind, const engine::Vec2& at) {
    at_ = at;
    loop.submit(InputCommand::pointer(kind, id_, at));
}

void Finger::press(GameLoop& loop, const engine::Vec2& at) {
    lift(loop);
    down_ = true;
    send(loop, Kind::PointerDown, at);
}

void Finger::moveTo(GameLoop& loop, const engine::Vec2& at) {
    if (down_) send(loop, Kind::PointerMove, at);
}

void Finger::lift(GameLoop& loop) {
    dragging_ = false;
    if (!down_) return;
    down_ = false;
    send(loop, Kind::PointerUp, at_);
}

void Finger::tap(GameLoop& loop, const engine::Vec2& at) {
    press(loop, at);
    lift(loop);
}

void Finger::drag(GameLoop& loop, const engine::Vec2& from, float dx, double seconds) {
    press(loop, from);
    dragging_ = true;
    from_ = from;
    dx_ = dx;
    seconds_ = std::max(0.0, seconds);
    startedAt_ = loop.engine().time().realtime;
}

// With dx_ = 100 over 0.5 s, a call 0.2 s after the start has done = 0.4 and moves to from_ + 40.
// Zero seconds goes straight to the end, without dividing.
void Finger::feed(GameLoop& loop) {
    if (!dragging_) return;
    const double done = seconds_ > 0.0
                            ? std::min(1.0, (loop.engine().time().realtime - startedAt_) / seconds_)
                            : 1.0;
    moveTo(loop, from_ + engine::Vec2(dx_ * static_cast<float>(done), 0.0f));
    if (done >= 1.0) lift(loop);
}

}  // namespace backend
