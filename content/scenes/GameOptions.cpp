/*
 * One function-local instance, built on the first call and shared by callers.
 */
#include "content/scenes/GameOptions.h"

namespace content {

GameOptions& gameOptions() {
    static GameOptions options;
    return options;
}

}  // namespace content
