/*
 * Runs the step as a chain: bodies move, each registered volume is copied into a proxy with its
 * box and body, the sweep compares the pairs touching now with those of the step before, and the
 * new ones are told to the components. Boxes must be taken after the bodies have moved, and
 * callbacks come last so that what they enable, disable or move cannot disturb the sweep. Only the
 * sorted pair keys in touchingBefore_ carry overlaps from one step to the next.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr std::size_t kReserve = 256;

// With the lower id in the high half, sorting keys sorts by the earlier volume, then the later:
// (2, 5) comes before (3, 4).
std::uint64_t pairKey(std::uint32_t lo, std::uint32_t hi) {
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}
}  // namespace

Physics::Physics(Engine& engine) : engine_(engine) {
    colliders_.reserve(kReserve);
    bodies_.reserve(kReserve);
    bodyObjects_.reserve(kReserve);
    proxies_.reserve(kReserve);
    order_.reserve(kReserve);
    touching_.reserve(kReserve);
    touchingBefore_.reserve(kReserve);
    entries_.reserve(kReserve);
}

// ---------------------------------------------------------------- registration

void Physics::add(BoxCollider& c) {
    if (c.physicsId_ != 0) return;
    c.physicsId_ = nextId_++;
    c.physicsSlot_ = colliders_.size();
    colliders_.push_back(&c);
}

void Physics::remove(BoxCollider& c) {
    if (c.physicsId_ == 0) return;
    BoxCollider* last = colliders_.back();
    // The last volume takes over the freed slot, so removal needs no search but changes the list's
    // order; if c is the last itself, this changes nothing.
    colliders_[c.physicsSlot_] = last;
    last->physicsSlot_ = c.physicsSlot_;
    colliders_.pop_back();
    c.physicsId_ = 0;
}

void Physics::add(Rigidbody& b) {
    if (b.registered_) return;
    b.registered_ = true;
    b.physicsSlot_ = bodies_.size();
    bodies_.push_back(&b);
}

void Physics::remove(Rigidbody& b) {
    if (!b.registered_) return;
    Rigidbody* last = bodies_.back();
    bodies_[b.physicsSlot_] = last;
    last->physicsSlot_ = b.physicsSlot_;
    bodies_.pop_back();
    b.registered_ = false;
}

// ---------------------------------------------------------------- the step

void Physics::physicsStep() {
    integrate(engine_.time().fixedDeltaTime);
    gatherProxies();
    findEntries();
    tellEntries();
}

void Physics::integrate(float dt) {
    for (Rigidbody* b : bodies_) {
        const Vec3 force = b->force_;
        // Cleared before the checks, so force on a body that cannot step now does not pile up and
        // hit it later.
        b->force_ = Vec3(0.0f);
        if (b->type != BodyType::Dynamic || !engine_.canStep(*b)) continue;
        Vec3 acceleration = force * b->inverseMass();
        if (b->useGravity) acceleration += gravity;
        b->velocity += acceleration * dt;
        Transform& t = b->transform();
        // Uses the velocity just updated: from rest under -9.81 with a dt of 0.02, velocity
        // becomes -0.1962 and the body moves -0.003924.
        t.setPosition(t.position() + b->velocity * dt);
        const float turnSpeed = glm::length(b->angularVelocity);
        if (turnSpeed > 0.0f) {
            const Quat turn = angleAxis(turnSpeed * dt, b->angularVelocity);
            // Multiplying from the left turns about the world's axes; normalising keeps rounding
            // errors from building up over many steps.
            t.setRotation(glm::normalize(turn * t.rotation()));
        }
    }
}

// Walks up from the object itself, so the nearest body wins. A body that cannot step is not in the
// list, and the search goes on past it to a higher one. Needs bodyObjects_ sorted.
GameObject* Physics::bodyObjectOf(const GameObject& o) const {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        GameObject* candidate = &t->gameObject();
        if (std::binary_search(bodyObjects_.begin(), bodyObjects_.end(), candidate, std::less<>()))
            return candidate;
    }
    return nullptr;
}

void Physics::gatherProxies() {
    bodyObjects_.clear();
    for (Rigidbody* b : bodies_)
        if (engine_.canStep(*b)) bodyObjects_.push_back(&b->gameObject());
    std::sort(bodyObjects_.begin(), bodyObjects_.end(), std::less<>());

    proxies_.clear();
    for (BoxCollider* c : colliders_) {
        Proxy p;
        p.box = c->worldBox();
        const Bounds aabb = p.box.bounds();
        p.lo = aabb.min();
        p.hi = aabb.max();
        p.collider = c;
        p.bodyObject = bodyObjectOf(c->gameObject());
        p.id = c->physicsId_;
        p.trigger = c->isTrigger;
        proxies_.push_back(p);
    }
}

void Physics::findEntries() {
    // Sort and sweep on x: only boxes whose x ranges meet are tested further.
    order_.resize(proxies_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t l, std::uint32_t r) {
        const Proxy& a = proxies_[l];
        const Proxy& b = proxies_[r];
        // Equal low edges fall back to the id, which keeps the order definite.
        return a.lo.x != b.lo.x ? a.lo.x < b.lo.x : a.id < b.id;
    });

    touching_.clear();
    entries_.clear();
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const Proxy& p = proxies_[order_[k]];
        for (std::size_t m = k + 1; m < order_.size(); ++m) {
            const Proxy& q = proxies_[order_[m]];
            // Later boxes start no further left, so none of them can reach p either: if p ends at
            // 2, a box starting at 3 ends the search.
            if (q.lo.x > p.hi.x) break;
            if (!p.trigger && !q.trigger) continue;
            // No body on either side, or both volumes on one body (or one bare object).
            if (p.bodyObject == q.bodyObject) continue;
            if (p.lo.y > q.hi.y || q.lo.y > p.hi.y || p.lo.z > q.hi.z || q.lo.z > p.hi.z) continue;
            if (!p.box.overlaps(q.box)) continue;
            const Proxy& first = p.id < q.id ? p : q;
            const Proxy& second = p.id < q.id ? q : p;
            const std::uint64_t key = pairKey(first.id, second.id);
            touching_.push_back(key);
            if (!std::binary_search(touchingBefore_.begin(), touchingBefore_.end(), key))
                entries_.push_back({key, first.collider, second.collider, first.bodyObject,
                                    second.bodyObject, first.id, second.id});
        }
    }
    // Sorted before the swap, because the next step searches this list by halves. The swap hands
    // the old list back as a buffer to be cleared and refilled.
    std::sort(touching_.begin(), touching_.end());
    touching_.swap(touchingBefore_);
    // The sweep finds pairs by position; reports must follow registration order instead.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& l, const Entry& r) { return l.key < r.key; });
}

// Destroyed volumes stay registered until the end of the frame; this keeps them out of reports.
bool Physics::takesPart(const BoxCollider& c, std::uint32_t id) const {
    // The id differs if a callback disabled the volume and enabled it again, so an entry made for
    // its earlier registration is dropped.
    return c.physicsId_ == id && engine_.canStep(c);
}

void Physics::tell(GameObject& listener, GameObject& other, const Entry& e) {
    // Components added by a callback wait for the next report; the list only grows in a step.
    const auto& components = listener.components();
    const std::size_t n = components.size();
    // Goes by index because a component added in a callback may move the list's storage.
    for (std::size_t i = 0; i < n; ++i) {
        if (!takesPart(*e.a, e.idA) || !takesPart(*e.b, e.idB)) return;
        Component& c = *components[i];
        if (engine_.canStep(c)) c.onTriggerEnter(other);
    }
}

void Physics::tellEntries() {
    // Callbacks may enable or disable volumes; entries_ is not touched by that, and every
    // pointer in it stays valid until the end of the frame, when destroyed things are freed.
    for (const Entry& e : entries_) {
        GameObject& objectA = e.a->gameObject();
        GameObject& objectB = e.b->gameObject();
        tell(objectA, objectB, e);
        // The body is null when only the other side has one, and is skipped when it sits on the
        // volume's own object, which has already been told.
        if (e.bodyA && e.bodyA != &objectA) tell(*e.bodyA, objectB, e);
        tell(objectB, objectA, e);
        if (e.bodyB && e.bodyB != &objectB) tell(*e.bodyB, objectA, e);
    }
}

}  // namespace engine
