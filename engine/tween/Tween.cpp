/*
 * Chainable settings for one tween, each written straight into the record that the handle's index
 * and generation point to. Every setter goes through edit(), which looks the record up anew, so a
 * handle whose tween has ended, or one made by default, changes nothing and still returns itself.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace engine {

template <class Change>
Tween& Tween::edit(Change change) {
    if (owner_)
        if (auto* r = owner_->find(index_, generation_)) change(*r);
    return *this;
}

Tween& Tween::ease(Ease curve) {
    return edit([&](auto& r) { r.s.ease = curve; });
}

Tween& Tween::delay(float seconds) {
    return edit([&](auto& r) { r.s.delay = std::max(0.0f, seconds); });
}

Tween& Tween::realTime(bool on) {
    return edit([&](auto& r) { r.s.realTime = on; });
}

Tween& Tween::loops(int count, LoopType type) {
    return edit([&](auto& r) {
        // Zero and negative counts other than kForever become a single play: -3 gives 1.
        r.s.loops = count == kForever ? kForever : std::max(1, count);
        r.s.loopType = type;
    });
}

Tween& Tween::onComplete(Component& target, std::string_view method) {
    return edit([&](auto& r) {
        r.completeTarget = &target;
        r.completeMethod.assign(method);
    });
}

Tween& Tween::onComplete(std::function<void()> fn) {
    return edit([&](auto& r) { r.completeFn = std::move(fn); });
}

bool Tween::active() const {
    return owner_ && owner_->find(index_, generation_);
}

void Tween::kill() {
    edit([&](auto& r) { owner_->end(r); });
}

}  // namespace engine
