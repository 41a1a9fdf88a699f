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

void Finger::tap(GameLoop& loop, const engine::Vec2& at) {
    if (dragging_) {
        send(loop, Kind::PointerUp, at_);
        dragging_ = false;
    }
    send(loop, Kind::PointerDown, at);
    send(loop, Kind::PointerUp, at);
}

void Finger::drag(GameLoop& loop, const engine::Vec2& from, float dx, double seconds) {
    if (dragging_) send(loop, Kind::PointerUp, at_);
    dragging_ = true;
    from_ = from;
    dx_ = dx;
    seconds_ = std::max(0.0, seconds);
    startedAt_ = loop.engine().time().realtime;
    send(loop, Kind::PointerDown, from);
}

void Finger::feed(GameLoop& loop) {
    if (!dragging_) return;
    const double done = seconds_ > 0.0
                            ? std::min(1.0, (loop.engine().time().realtime - startedAt_) / seconds_)
                            : 1.0;
    const engine::Vec2 at = from_ + engine::Vec2(dx_ * static_cast<float>(done), 0.0f);
    send(loop, Kind::PointerMove, at);
    if (done < 1.0) return;
    send(loop, Kind::PointerUp, at);
    dragging_ = false;
}

}  // namespace backend
