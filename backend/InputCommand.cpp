/*
 * Fills in commands that carry a pointer position or a game action; fields the kind does not use
 * keep their defaults.
 */
#include "backend/InputCommand.h"

namespace backend {

InputCommand InputCommand::pointer(Kind kind, int pointerId, const engine::Vec2& position) {
    InputCommand c;
    c.kind = kind;
    c.pointerId = pointerId;
    c.position = position;
    return c;
}

InputCommand InputCommand::gameAction(engine::GameAction a, bool down) {
    InputCommand c;
    c.kind = down ? Kind::ActionDown : Kind::ActionUp;
    c.action = a;
    return c;
}

}  // namespace backend
