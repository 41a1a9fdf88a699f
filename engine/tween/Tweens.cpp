#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Records made up front, so that the first tweens of a run do not allocate.
constexpr std::uint32_t kInitialRecords = 256;
// Frame times summed in floats can fall a hair short of the duration they are meant to meet.
constexpr double kTimeEpsilon = 1e-6;
// A shake needs at least one jitter point between the rests it starts and ends at.
constexpr int kMinShakeSegments = 2;
// Mixed into the engine's seed, so that the shakes' own generator does not repeat the shared one.
constexpr std::uint64_t kJitterSalt = 0x6a69747465722121ULL;

// Exact at both ends, unlike a + (b - a) * t.
Vec4 lerp(const Vec4& a, const Vec4& b, float t) {
    return a * (1.0f - t) + b * t;
}

// Half-waves shrinking to nothing at p = 1; the backswings scaled by `elasticity`.
float punchCurve(float p, int swings, float elasticity) {
    // Each swing is one half-wave, so odd ones go forward and even ones back. With 10 swings the
    // first peak is at p = 0.05, where the result is 1 * 0.95 = 0.95.
    float swing = std::sin(glm::pi<float>() * static_cast<float>(swings) * p);
    if (swing < 0.0f) swing *= elasticity;
    return swing * (1.0f - p);
}

// Scrambles the bits so that neighbouring inputs give unrelated outputs; the multiplications are
// meant to wrap, which unsigned arithmetic defines.
std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A number in [-1, 1) for one axis of one jitter point, the same every time it is asked for.
float jitter(std::uint64_t seed, int point, int axis) {
    constexpr int kAxes = 3;
    constexpr int kMantissaShift = 40;  // keeps 24 bits, as many as a float holds
    constexpr float kScale = 2.0f / static_cast<float>(1 << 24);
    // Three consecutive numbers per point keep every point and axis apart: point 2, axis 1 gives
    // 7.
    const std::uint64_t h = mix64(seed + static_cast<std::uint64_t>(point * kAxes + axis));
    // The shifted hash runs from 0 to 2^24 - 1. Scaling by 2^-23 and taking off 1 maps 0 to -1 and
    // 2^23 to 0, and leaves the largest just below 1.
    return static_cast<float>(h >> kMantissaShift) * kScale - 1.0f;
}

// Jitter point k of n, shrinking linearly along the shake; the first and the last are rest.
Vec3 shakePoint(std::uint64_t seed, int k, int n) {
    if (k <= 0 || k >= n) return Vec3(0.0f);
    // With n = 10, point 1 keeps 0.9 of its jitter and point 9 only 0.1.
    const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(n);
    return Vec3(jitter(seed, k, 0), jitter(seed, k, 1), jitter(seed, k, 2)) * fade;
}

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine), jitter_(engine.config().seed ^ kJitterSalt) {
    free_.reserve(kInitialRecords);
    running_.reserve(kInitialRecords);
    ended_.reserve(kInitialRecords);
    for (std::uint32_t i = 0; i < kInitialRecords; ++i) {
        records_.emplace_back();
        records_.back().index = i;
    }
    // Pushed from the highest index down, because make() takes from the back: record 0 is handed
    // out first.
    for (std::uint32_t i = kInitialRecords; i-- > 0;) free_.push_back(i);
}

// ---------------------------------------------------------------- making tweens

Tweens::Record& Tweens::make(Channel channel, Motion motion, const TweenTarget& target,
                             GameObject* object, float duration) {
    // An empty pool grows by one record, which passes through free_ so that the code below has a
    // single way to take one.
    if (free_.empty()) {
        records_.emplace_back();
        records_.back().index = static_cast<std::uint32_t>(records_.size() - 1);
        free_.push_back(records_.back().index);
    }
    Record& r = records_[free_.back()];
    free_.pop_back();
    // Resets only the plain state. Target and callbacks were emptied by clear() before the record
    // came back to free_, so nothing of the former tween is left.
    r.s = State{};
    r.s.channel = channel;
    r.s.motion = motion;
    r.s.object = object;
    r.s.duration = std::max(0.0f, duration);
    r.target = target;
    // The slot keeps the generation of this use of the record; once end() raises it, the slot no
    // longer matches and the update drops it.
    running_.push_back({r.index, r.generation});
    return r;
}

Tween Tweens::move(GameObject& object, const Vec3& target, glm::bvec3 axes, float duration,
                   TweenSpace space) {
    // World and local moves, on all axes or one, replace each other: a new move along X also ends
    // one running along Z. Position punches and shakes are not marked as moves and keep running.
    // end() does not touch running_, so it can be called inside this loop.
    for (const Slot& slot : running_) {
        Record& r = records_[slot.index];
        if (r.generation == slot.generation && r.s.isMove && r.s.object == &object) end(r);
    }
    Record& r = make(space == TweenSpace::World ? Channel::Position : Channel::LocalPosition,
                     Motion::FromTo, object, &object, duration);
    r.s.isMove = true;
    r.s.axes = axes;
    r.s.to = Vec4(target, 0.0f);
    return handle(r);
}

Tween Tweens::moveTo(GameObject& object, const Vec3& target, float duration, TweenSpace space) {
    return move(object, target, glm::bvec3(true), duration, space);
}

Tween Tweens::moveAxisTo(GameObject& object, Axis axis, float target, float duration,
                         TweenSpace space) {
    const int i = static_cast<int>(axis);
    // The zeros on the other two axes are never written, since the mask lets through only the
    // chosen one.
    Vec3 to(0.0f);
    to[i] = target;
    glm::bvec3 axes(false);
    axes[i] = true;
    return move(object, to, axes, duration, space);
}

Tween Tweens::scaleTo(GameObject& object, const Vec3& target, float duration) {
    Record& r = make(Channel::LocalScale, Motion::FromTo, object, &object, duration);
    r.s.to = Vec4(target, 0.0f);
    return handle(r);
}

Tween Tweens::rotateTo(GameObject& object, const Quat& target, float duration, TweenSpace space) {
    Record& r = make(space == TweenSpace::World ? Channel::Rotation : Channel::LocalRotation,
                     Motion::FromTo, object, &object, duration);
    r.s.qTo = target;
    return handle(r);
}

Tweens::Record& Tweens::punchOrShake(Channel channel, Motion motion, const TweenTarget& on,
                                     GameObject* object, const Vec3& amount, float duration,
                                     int vibrato, float elasticity) {
    // The amplitude takes the place of the end value. The rest it is added to is read from the
    // object at the start, or stays zero when there is no object.
    Record& r = make(channel, motion, on, object, duration);
    r.s.to = Vec4(amount, 0.0f);
    r.s.vibrato = std::max(1, vibrato);
    r.s.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Drawn for shakes only, so a punch does not shift the seeds of later shakes. The whole jitter
    // follows from this one number, and no points need storing.
    if (motion == Motion::Shake) r.s.seed = jitter_.next();
    return r;
}

Tween Tweens::punchPosition(GameObject& object, const Vec3& amplitude, float duration, int vibrato,
                            float elasticity) {
    return handle(punchOrShake(Channel::LocalPosition, Motion::Punch, object, &object, amplitude,
                               duration, vibrato, elasticity));
}

Tween Tweens::punchScale(GameObject& object, const Vec3& amplitude, float duration, int vibrato,
                         float elasticity) {
    return handle(punchOrShake(Channel::LocalScale, Motion::Punch, object, &object, amplitude,
                               duration, vibrato, elasticity));
}

Tween Tweens::punchRotation(GameObject& object, const Vec3& amplitude, float duration, int vibrato,
                            float elasticity) {
    return handle(punchOrShake(Channel::LocalRotation, Motion::Punch, object, &object, amplitude,
                               duration, vibrato, elasticity));
}

Tween Tweens::shakePosition(GameObject& object, float duration, const Vec3& strength, int vibrato) {
    return handle(punchOrShake(Channel::LocalPosition, Motion::Shake, object, &object, strength,
                               duration, vibrato, kDefaultElasticity));
}

Tween Tweens::shakeRotation(GameObject& object, float duration, const Vec3& strength, int vibrato) {
    return handle(punchOrShake(Channel::LocalRotation, Motion::Shake, object, &object, strength,
                               duration, vibrato, kDefaultElasticity));
}

Tween Tweens::value(const TweenTarget& on, float from, float to, float duration,
                    std::function<void(float)> update) {
    // Without an object readStart() leaves the record alone, so the start value has to be set
    // here.
    Record& r = make(Channel::Float, Motion::FromTo, on, nullptr, duration);
    r.s.from.x = from;
    r.s.to.x = to;
    r.setFloat = std::move(update);
    return handle(r);
}

Tween Tweens::vector(const TweenTarget& on, const Vec3& from, const Vec3& to, float duration,
                     std::function<void(const Vec3&)> update) {
    Record& r = make(Channel::Vector, Motion::FromTo, on, nullptr, duration);
    r.s.from = Vec4(from, 0.0f);
    r.s.to = Vec4(to, 0.0f);
    r.setVector = std::move(update);
    return handle(r);
}

Tween Tweens::color(const TweenTarget& on, const Vec4& from, const Vec4& to, float duration,
                    std::function<void(const Vec4&)> update) {
    Record& r = make(Channel::Color, Motion::FromTo, on, nullptr, duration);
    r.s.from = from;
    r.s.to = to;
    r.setColor = std::move(update);
    return handle(r);
}

Tween Tweens::punch(const TweenTarget& on, const Vec3& amplitude, float duration,
                    std::function<void(const Vec3&)> offset, int vibrato, float elasticity) {
    // With no object `from` stays zero, and the callback receives the bare offset.
    Record& r = punchOrShake(Channel::Vector, Motion::Punch, on, nullptr, amplitude, duration,
                             vibrato, elasticity);
    r.setVector = std::move(offset);
    return handle(r);
}

Tween Tweens::shake(const TweenTarget& on, float duration, const Vec3& strength,
                    std::function<void(const Vec3&)> offset, int vibrato) {
    Record& r = punchOrShake(Channel::Vector, Motion::Shake, on, nullptr, strength, duration,
                             vibrato, kDefaultElasticity);
    r.setVector = std::move(offset);
    return handle(r);
}

// ---------------------------------------------------------------- finding and ending

Tweens::Record* Tweens::find(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    // A differing generation means the tween has ended, even if its record already serves a newer
    // one.
    return r.generation == generation ? &r : nullptr;
}

bool Tweens::isTweening(const TweenTarget& target) const {
    // Tweens made on nothing all share the null key; without this test an empty target would match
    // every one of them.
    if (!target.key()) return false;
    return std::any_of(running_.begin(), running_.end(), [&](const Slot& slot) {
        const Record& r = records_[slot.index];
        // An object made where a freed one was has its address; the liveness test tells them apart.
        return r.generation == slot.generation && r.target.key() == target.key() &&
               r.target.alive();
    });
}

void Tweens::kill(const TweenTarget& target) {
    // An empty target must not end all the tweens that run on nothing.
    if (!target.key()) return;
    for (const Slot& slot : running_) {
        Record& r = records_[slot.index];
        if (r.generation == slot.generation && r.target.key() == target.key()) end(r);
    }
}

// Handles and the slot go stale at once, but the record is not reusable yet. Call it only on a
// tween whose generation has just been checked: a second call would list the record twice in
// ended_, then in free_, and two new tweens would share it.
void Tweens::end(Record& r) {
    ++r.generation;
    ended_.push_back(r.index);
}

// Lets go of whatever the callbacks captured and of the target. It has to run before the record
// returns to free_, because make() resets none of these.
void Tweens::clear(Record& r) {
    r.target = {};
    r.setFloat = nullptr;
    r.setVector = nullptr;
    r.setColor = nullptr;
    r.completeFn = nullptr;
    r.completeTarget.reset();
    r.completeMethod.clear();  // keeps its capacity for the next name
}

void Tweens::complete(Record& r) {
    // Ended first, so that the completion sees the object as no longer tweening.
    end(r);
    if (r.completeFn) r.completeFn();
    if (r.completeMethod.empty()) return;
    Component* c = r.completeTarget.get();
    if (!c || c->gameObject().isDestroyed()) return;
    if (!c->callMethod(r.completeMethod))
        warn("no method " + r.completeMethod + " for a tween completion on " +
             c->gameObject().name);
}

// ---------------------------------------------------------------- the update

float Tweens::playPosition(const State& s, double run, bool done) {
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // An even number of yoyo plays finishes back at the start, so 2 loops end at 0 and 3 loops at
    // 1. The position is given outright, not computed, so the last write lands on the end exactly.
    if (done) return yoyo && s.loops % 2 == 0 ? 0.0f : 1.0f;
    // A run slightly below zero can get here through the time tolerance and counts as zero. A zero
    // duration never reaches the division, as the caller reports it as done.
    const double plays = std::max(0.0, run) / s.duration;
    const double whole = std::floor(plays);
    // With a duration of 2 and a run of 2.5, plays is 1.25: the second play is a quarter through,
    // giving 0.25, or 0.75 for a yoyo on its way back.
    const float p = static_cast<float>(plays - whole);
    return yoyo && std::fmod(whole, 2.0) == 1.0 ? 1.0f - p : p;
}

// Called once per tween, at its first update past the delay, so the start includes whatever moved
// the object in the meantime. For punch and shake the value read is the rest they swing around.
void Tweens::readStart(Record& r) {
    State& s = r.s;
    if (!s.object) return;  // value tweens carry both their ends
    const Transform& t = s.object->transform();
    switch (s.channel) {
        case Channel::Position:
            s.from = Vec4(t.position(), 0.0f);
            break;
        case Channel::LocalPosition:
            s.from = Vec4(t.localPosition, 0.0f);
            break;
        case Channel::LocalScale:
            s.from = Vec4(t.localScale, 0.0f);
            break;
        case Channel::Rotation:
            s.qFrom = t.rotation();
            break;
        case Channel::LocalRotation:
            s.qFrom = t.localRotation;
            break;
        default:
            break;
    }
}

Vec3 Tweens::offset(const State& s, float p) {
    const Vec3 amount(s.to);
    if (s.motion == Motion::Punch) return amount * punchCurve(p, s.vibrato, s.elasticity);
    // With two segments or more, at least one point lies between the resting ends; a single
    // segment would not move at all.
    const int n = std::max(kMinShakeSegments, s.vibrato);
    const float x = p * static_cast<float>(n);
    // At p = 1, x equals n; the clamp keeps the last segment and f becomes 1, which lands on the
    // resting point n. With n = 10 and p = 0.25, x is 2.5: halfway between points 2 and 3.
    const int k = std::clamp(static_cast<int>(x), 0, n - 1);
    const float f = x - static_cast<float>(k);
    return amount * (shakePoint(s.seed, k, n) * (1.0f - f) + shakePoint(s.seed, k + 1, n) * f);
}

void Tweens::apply(Record& r, float p) {
    const State& s = r.s;
    const bool fromTo = s.motion == Motion::FromTo;
    // Punch and shake take their shape from offset() alone, so the easing curve has no effect on
    // them.
    const float e = fromTo ? applyEase(s.ease, p) : 0.0f;
    if (s.channel == Channel::Rotation || s.channel == Channel::LocalRotation) {
        // At 0 and 1 the stored rotations are used as they are, without rounding from slerp. The
        // back curves can pass values outside that range, which carry the turn beyond its ends. A
        // punch or shake multiplies its offset on the right, so it turns about the object's own
        // axes.
        Quat q = s.qFrom;
        if (!fromTo)
            q = s.qFrom * eulerToQuat(offset(s, p));
        else if (e == 1.0f)
            q = s.qTo;
        else if (e != 0.0f)
            q = glm::slerp(s.qFrom, s.qTo, e);
        Transform& t = s.object->transform();
        if (s.channel == Channel::Rotation)
            t.setRotation(q);
        else
            t.localRotation = q;
        return;
    }
    // Always built on the stored start, never on the current value, so frame steps do not add up
    // errors.
    const Vec4 v = fromTo ? lerp(s.from, s.to, e) : s.from + Vec4(offset(s, p), 0.0f);
    switch (s.channel) {
        case Channel::Position: {
            Transform& t = s.object->transform();
            // The mask picks the new value on the axes of the move and the position as it is now
            // on the others, so those keep what anything else wrote this frame.
            t.setPosition(glm::mix(t.position(), Vec3(v), s.axes));
            break;
        }
        case Channel::LocalPosition: {
            Transform& t = s.object->transform();
            t.localPosition = glm::mix(t.localPosition, Vec3(v), s.axes);
            break;
        }
        case Channel::LocalScale:
            s.object->transform().localScale = Vec3(v);
            break;
        case Channel::Float:
            if (r.setFloat) r.setFloat(v.x);
            break;
        case Channel::Vector:
            if (r.setVector) r.setVector(Vec3(v));
            break;
        case Channel::Color:
            if (r.setColor) r.setColor(v);
            break;
        default:
            break;
    }
}

// One pass over the running tweens, then a sweep of the ended ones. Callbacks may make or end
// tweens at any point of the pass, so running_ only grows during the loop and is shortened after
// it.
void Tweens::tweens() {
    const Time& time = engine_.time();
    // Tweens made by the callbacks below join the list after `n`: they start next frame.
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, because a callback that makes a tween can reallocate running_. The reference to
        // the record stays valid, since the deque only grows at its end.
        const Slot slot = running_[i];
        Record& r = records_[slot.index];
        // Ended since it was queued, by a handle, by kill(), by a newer move or by a callback
        // earlier in this pass.
        if (r.generation != slot.generation) continue;
        if (!r.target.alive()) {
            end(r);
            continue;
        }
        State& s = r.s;
        // The clock also runs through the delay, so time left over in the frame where the delay
        // ends already counts towards the first play.
        s.elapsed += s.realTime ? time.unscaledDeltaTime : time.deltaTime;
        const double run = s.elapsed - s.delay;
        if (run + kTimeEpsilon < 0.0) continue;
        if (!s.started) {
            s.started = true;
            readStart(r);
        }
        // All plays together count: a duration of 2 with 3 loops is done at 6, or up to a
        // millionth of a second before. A zero duration is done at its first update past the
        // delay, whatever its loops.
        const bool done =
            s.duration <= 0.0f ||
            (s.loops != Tween::kForever && run + kTimeEpsilon >= double(s.duration) * s.loops);
        // The end value is written before the completion runs, so the completion finds it in
        // place.
        apply(r, playPosition(s, run, done));
        // The update callback may have ended it.
        if (done && r.generation == slot.generation) complete(r);
    }
    // Keeps the order of the remaining slots, and with it the write order. Tweens made during the
    // pass match their records and stay.
    std::erase_if(running_, [this](const Slot& slot) {
        return records_[slot.index].generation != slot.generation;
    });
    // Also takes in the tweens ended between two updates, whose records have waited here since
    // then.
    for (std::uint32_t index : ended_) {
        clear(records_[index]);
        free_.push_back(index);
    }
    ended_.clear();
}

}  // namespace engine
