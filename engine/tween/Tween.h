#pragma once
// A handle to one tween, with chainable settings:
//
//     tweens.moveAxisTo(body, Axis::Z, z + 60.0f, 6.0f).ease(Ease::Linear).onComplete(*this,
//     "Arrived");
//
// Settings take effect from the tween's next update, so set them where the tween is made. Once
// the tween has ended (completed, killed, replaced, or its target destroyed) the handle does
// nothing. Handles are valid while the engine that made them lives.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

class Component;
class Tweens;

enum class LoopType {
    Restart,  // every play runs from the start to the end
    Yoyo,     // every second play runs back from the end to the start
};

class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;

    // The curve of a from-to tween (default Ease::OutExpo); punch and shake keep their own.
    Tween& ease(Ease curve);
    // Waits this long, in the tween's own clock, before it starts; start values are read then.
    Tween& delay(float seconds);
    // Runs on the real frame time (clamped like every frame step): unaffected by the time
    // scale, running at time scale 0 too.
    Tween& realTime(bool on = true);
    // Plays `count` times (kForever: never completes).
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // After the last play: calls the method registered under `method` on `target` (skipped if
    // the target is destroyed by then).
    Tween& onComplete(Component& target, std::string_view method);
    Tween& onComplete(std::function<void()> fn);

    bool active() const;
    // Ends it now, where it is, without its completion.
    void kill();

private:
    friend class Tweens;
    Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation) {}
    // Applies `change` to the tween's record while the tween runs.
    template <class Change>
    Tween& edit(Change change);

    Tweens* owner_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
