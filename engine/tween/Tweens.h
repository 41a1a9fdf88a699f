#pragma once
// Tweens: values that change over a duration, advanced once per frame after the timed routines
// and delayed calls (see the frame order in Engine.h).
//
//   - On scene objects: move (world or local, all axes or one), scale, rotation, punch (a springy
//     overshoot back to rest) and shake (a jitter that fades to rest). Interface elements and
//     anything else are tweened through value, vector, colour, punch and shake tweens with an
//     update callback, run "on" a TweenTarget.
//   - Each tween advances by the frame's game time (or real time, see Tween::realTime) from the
//     frame it is made in; one made during the tween update starts in the next frame. It
//     reaches its end value exactly when its time has reached its duration.
//   - Start values (the current position, scale, rotation) are read when the tween starts, at
//     its first update after its delay. A one-axis move leaves the other axes to whoever else
//     moves them.
//   - A new move tween on a scene object replaces a move tween running on it; the replaced one
//     ends without its completion. Every other combination runs side by side, and tweens write
//     in the order they were made, so the last one made wins within a frame.
//   - A tween whose target is destroyed ends silently: from that moment it writes nothing and
//     calls nothing. A completion by method name is skipped if its component is destroyed.
//     Tweens on an inactive object keep running: hiding something does not stop its tweens.
//   - No allocation per frame: tween records are pooled and reused.
//
//     auto& tweens = engine.system<engine::Tweens>();
//     tweens.scaleTo(label, Vec3(1.0f), 0.6f).ease(Ease::OutBack);
//     tweens.color(particles, from, to, 1.0f, [m](const Vec4& c) { m->color = c; });
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Component;
class Engine;
class GameObject;

enum class Axis { X, Y, Z };
enum class TweenSpace { World, Local };

class Tweens : public EngineSystem {
public:
    // Swings of a punch and jitters of a shake over the duration, by default.
    static constexpr int kDefaultVibrato = 10;
    // How far a punch swings back past rest, as a share of its forward swing.
    static constexpr float kDefaultElasticity = 1.0f;

    explicit Tweens(Engine& engine);

    // --- scene objects ---
    Tween moveTo(GameObject& object, const Vec3& target, float duration,
                 TweenSpace space = TweenSpace::World);
    Tween moveAxisTo(GameObject& object, Axis axis, float target, float duration,
                     TweenSpace space = TweenSpace::World);
    Tween scaleTo(GameObject& object, const Vec3& target, float duration);  // local scale
    Tween rotateTo(GameObject& object, const Quat& target, float duration,
                   TweenSpace space = TweenSpace::World);
    // Swings the local position, scale or rotation (Euler degrees about the object's own axes)
    // by up to `amplitude` and back to where it was.
    Tween punchPosition(GameObject& object, const Vec3& amplitude, float duration,
                        int vibrato = kDefaultVibrato, float elasticity = kDefaultElasticity);
    Tween punchScale(GameObject& object, const Vec3& amplitude, float duration,
                     int vibrato = kDefaultVibrato, float elasticity = kDefaultElasticity);
    Tween punchRotation(GameObject& object, const Vec3& amplitude, float duration,
                        int vibrato = kDefaultVibrato, float elasticity = kDefaultElasticity);
    // Jitters the local position or rotation (Euler degrees about its own axes) by up to
    // `strength` per axis, fading to rest.
    Tween shakePosition(GameObject& object, float duration, const Vec3& strength,
                        int vibrato = kDefaultVibrato);
    Tween shakeRotation(GameObject& object, float duration, const Vec3& strength,
                        int vibrato = kDefaultVibrato);

    // --- values, run on `on` (pass {} for nothing); each update hands over the current value ---
    Tween value(const TweenTarget& on, float from, float to, float duration,
                std::function<void(float)> update);
    Tween vector(const TweenTarget& on, const Vec3& from, const Vec3& to, float duration,
                 std::function<void(const Vec3&)> update);
    Tween color(const TweenTarget& on, const Vec4& from, const Vec4& to, float duration,
                std::function<void(const Vec4&)> update);
    // Hand over the offset from rest: it starts and ends at zero.
    Tween punch(const TweenTarget& on, const Vec3& amplitude, float duration,
                std::function<void(const Vec3&)> offset, int vibrato = kDefaultVibrato,
                float elasticity = kDefaultElasticity);
    Tween shake(const TweenTarget& on, float duration, const Vec3& strength,
                std::function<void(const Vec3&)> offset, int vibrato = kDefaultVibrato);

    // Whether a tween (delayed ones included) is running on this object or thing.
    bool isTweening(const TweenTarget& target) const;
    // Ends every tween on it where it is, without completions.
    void kill(const TweenTarget& target);

    void tweens() override;

private:
    friend class Tween;

    enum class Channel : std::uint8_t {
        Position,
        LocalPosition,
        LocalScale,
        Rotation,
        LocalRotation,
        Float,
        Vector,
        Color
    };
    enum class Motion : std::uint8_t { FromTo, Punch, Shake };

    // The plain settings and progress of one tween, reset on every reuse of its record.
    struct State {
        Channel channel = Channel::Float;
        Motion motion = Motion::FromTo;
        bool isMove = false;
        bool started = false;
        bool realTime = false;
        glm::bvec3 axes{true};  // the axes a move writes
        Ease ease = Ease::OutExpo;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float duration = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0;  // delay included
        int vibrato = kDefaultVibrato;
        float elasticity = kDefaultElasticity;
        std::uint64_t seed = 0;        // of a shake's jitter
        GameObject* object = nullptr;  // of the transform channels
        // From-to: the ends. Punch and shake: `from` is the rest, `to` the amplitude.
        Vec4 from{0.0f};
        Vec4 to{0.0f};
        Quat qFrom{1.0f, 0.0f, 0.0f, 0.0f};  // rotation channels: start or rest
        Quat qTo{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Record {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // bumped when the tween ends; handles hold the old one
        State s;
        TweenTarget target;
        std::function<void(float)> setFloat;
        std::function<void(const Vec3&)> setVector;
        std::function<void(const Vec4&)> setColor;
        std::function<void()> completeFn;
        Ref<Component> completeTarget;
        std::string completeMethod;
    };
    struct Slot {
        std::uint32_t index;
        std::uint32_t generation;
    };

    Record& make(Channel channel, Motion motion, const TweenTarget& target, GameObject* object,
                 float duration);
    Tween handle(const Record& r) { return Tween(this, r.index, r.generation); }
    Record* find(std::uint32_t index, std::uint32_t generation);
    Tween move(GameObject& object, const Vec3& target, glm::bvec3 axes, float duration,
               TweenSpace space);
    Record& punchOrShake(Channel channel, Motion motion, const TweenTarget& on, GameObject* object,
                         const Vec3& amount, float duration, int vibrato, float elasticity);
    void end(Record& r);
    static void clear(Record& r);
    void complete(Record& r);
    // Where the tween is within its current play after `run` seconds: 0 start, 1 end (a yoyo's
    // every second play runs backwards).
    static float playPosition(const State& s, double run, bool done);
    static void readStart(Record& r);
    // The punch's or shake's offset from rest at `p`.
    static Vec3 offset(const State& s, float p);
    // Writes the tween at `p`, its place in the current play.
    static void apply(Record& r, float p);

    Engine& engine_;
    Random jitter_;  // seeds of shakes; its own, so shakes leave the game's draws alone
    std::deque<Record> records_;  // a deque: records stay put while callbacks make new ones
    std::vector<std::uint32_t> free_;
    std::vector<Slot> running_;  // in the order made: the write order
    // Ended this frame: their callbacks may still be on the stack, so they are cleared and
    // reused only after the update.
    std::vector<std::uint32_t> ended_;
};

}  // namespace engine
