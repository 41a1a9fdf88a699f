/*
 * Settles a state's wrap mode: its own, else its clip's, else Once.
 */
#include "engine/anim/AnimationState.h"

namespace engine {

WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    return clip_->wrapMode == WrapMode::Default ? WrapMode::Once : clip_->wrapMode;
}

}  // namespace engine
