/*
 * Tracks held actions; a repeated down while held is no new press.
 */
#include "engine/GameActions.h"

namespace engine {

void GameActions::set(GameAction a, bool down) {
    if (down && !held_[index(a)]) pressed_[index(a)] = true;
    held_[index(a)] = down;
}

}  // namespace engine
