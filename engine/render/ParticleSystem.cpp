/*
 * Runs a particle effect from emission to death. play() reserves the pool, seeds the random source
 * and sets the clock to zero; simulate() then ages and moves live particles before it emits new
 * ones by rate and by bursts. Both ways of emitting end in spawn(), which samples the shape and
 * picks the start values. Control calls can also walk the child systems, each of which keeps its
 * own clock, pool and random source.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Hash.h"
#include "engine/render/Rendering.h"

namespace engine {

namespace {
Vec3 randomDirection(Random& r) {
    // Uniform on the sphere: uniform height, uniform angle around.
    const float z = r.range(-1.0f, 1.0f);
    const float a = r.range(0.0f, glm::two_pi<float>());
    // The ring's radius at height z, so z = 0.6 gives 0.8. The max keeps a rounding error from
    // putting a negative number under the root.
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {s * std::cos(a), s * std::sin(a), z};
}

// The systems on the active descendants of `t`, depth first.
template <class Fn>
void forChildSystems(const Transform& t, Fn& fn) {
    for (Transform* ch : t.children()) {
        GameObject& o = ch->gameObject();
        // Skipping an object skips its whole subtree, so an active child under an inactive parent
        // is not reached.
        if (!o.activeSelf() || o.isDestroyed()) continue;
        if (ParticleSystem* p = o.getComponent<ParticleSystem>()) fn(*p);
        forChildSystems(*ch, fn);
    }
}
}  // namespace

void ParticleSystem::play(bool withChildren) {
    auto start = [](ParticleSystem& p) {
        // A system already emitting keeps its clock, but the walk over the children still goes on.
        if (p.emitting_) return;
        // spawn() refuses to go past the capacity, so the room must be made here. The max keeps a
        // negative maxParticles from turning into a huge size.
        if (p.particles_.capacity() < static_cast<std::size_t>(std::max(0, p.maxParticles)))
            p.particles_.reserve(static_cast<std::size_t>(p.maxParticles));
        if (!p.seeded_) {
            // Seeded from the object's name, so each system's sparks are the same on every run.
            p.random_.reseed(p.randomSeed != 0 ? p.randomSeed : fnv1a(p.gameObject().name));
            // Seeding happens once: a replay carries on the random sequence, and a randomSeed
            // changed later has no effect.
            p.seeded_ = true;
        }
        p.emitting_ = true;
        p.time_ = 0.0f;
        p.emitCarry_ = 0.0f;
    };
    start(*this);
    if (withChildren) forChildSystems(transform(), start);
}

void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    auto halt = [clearParticles](ParticleSystem& p) {
        p.emitting_ = false;
        if (clearParticles) p.particles_.clear();
    };
    halt(*this);
    if (withChildren) forChildSystems(transform(), halt);
}

void ParticleSystem::clear(bool withChildren) {
    auto empty = [](ParticleSystem& p) { p.particles_.clear(); };
    empty(*this);
    if (withChildren) forChildSystems(transform(), empty);
}

bool ParticleSystem::isAlive(bool withChildren) const {
    bool alive = emitting_ || !particles_.empty();
    auto check = [&alive](const ParticleSystem& p) {
        alive = alive || p.emitting_ || !p.particles_.empty();
    };
    // The walk is skipped when this system alone settles the answer.
    if (withChildren && !alive) forChildSystems(transform(), check);
    return alive;
}

void ParticleSystem::restart() {
    particles_.clear();
    // play() does nothing while emitting_ is set, and a system disabled in mid-run still has it
    // set.
    emitting_ = false;
    play(false);
}

Vec4 ParticleSystem::colorOf(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    // Age 1 of a lifetime of 5 gives 0.2. A lifetime of zero counts as fully aged, which avoids
    // dividing by it.
    const float f = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return p.startColor * glm::mix(colorOverLifetime.start, colorOverLifetime.end, f);
}

float ParticleSystem::sizeOf(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    const float f = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return p.startSize * glm::mix(sizeOverLifetime.start, sizeOverLifetime.end, f);
}

Mat4 ParticleSystem::simulationToWorld() const {
    return simulationSpace == SimulationSpace::Local ? transform().worldMatrix() : Mat4(1.0f);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles are turned by the object when drawn, so gravity is turned the other way
    // first and still pulls down in the world.
    if (simulationSpace == SimulationSpace::Local)
        gravity = glm::inverse(transform().rotation()) * gravity;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter to drawing (blended cards are sorted anyway).
            p = particles_.back();
            particles_.pop_back();
            // The index stays, because this place now holds the former last particle, which has
            // not been aged yet.
            continue;
        }
        p.velocity += gravity * dt;
        // Uses the velocity just updated, so gravity acts on the position within the same step.
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;

    const float from = time_;
    float to = time_ + dt;
    if (!looping && to >= duration) {
        // Cutting the window at the duration keeps the rate from emitting for time past the end of
        // the run.
        to = duration;
        emitting_ = false;
    }
    if (emission.enabled) {
        // The fraction is carried over, so low rates work at short frames: 10 per second at 0.0625
        // s adds 0.625, giving no particle in the first frame and one in the second, with 0.25
        // left.
        emitCarry_ += emission.rateOverTime * (to - from);
        const float whole = std::floor(emitCarry_);
        emitCarry_ -= whole;
        emit(static_cast<int>(whole));
    }
    if (looping && duration > 0.0f && to >= duration) {
        // The window is split where the run wraps: from 4.9 with dt 0.3 and duration 5, bursts are
        // due in [4.9, 5) and then in [0, 0.2).
        emitBursts(from, duration);
        // A long frame may span several runs; the bursts of the skipped ones are dropped.
        to = std::fmod(to, duration);
        emitBursts(0.0f, to);
    } else {
        emitBursts(from, to);
    }
    time_ = to;
}

void ParticleSystem::emitBursts(float from, float to) {
    if (!emission.enabled) return;
    // A burst is due in the run time window [from, to), or at its very end when the run stops.
    const bool last = !emitting_;
    for (const ParticleBurst& b : emission.bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            // A burst at 1 with 3 cycles and interval 0.5 is due at 1, 1.5 and 2. Cycles below 1
            // count as one.
            const float at = b.time + static_cast<float>(c) * b.interval;
            if ((at >= from && at < to) || (last && at == to)) emit(b.count);
        }
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const Mat4 toWorld = transform().worldMatrix();
    const Quat rotation = transform().rotation();
    for (int i = 0; i < count; ++i) spawn(toWorld, rotation);
}

void ParticleSystem::spawn(const Mat4& toWorld, const Quat& toWorldRotation) {
    // The pool never grows during a frame: past its size new particles are dropped.
    if (particles_.size() >= static_cast<std::size_t>(std::max(0, maxParticles)) ||
        particles_.size() >= particles_.capacity())
        return;
    Vec3 position, direction;
    sampleShape(position, direction);
    Particle p;
    // The picks share one random source, so changing their order changes the look of every seeded
    // effect.
    p.velocity = direction * startSpeed.pick(random_);
    p.position = position;
    if (simulationSpace == SimulationSpace::World) {
        p.position = Vec3(toWorld * Vec4(position, 1.0f));
        // Only the rotation is applied, so the object's scale moves the starting point but does
        // not change the speed.
        p.velocity = toWorldRotation * p.velocity;
    }
    p.startColor = startColor.pick(random_);
    p.startSize = startSize.pick(random_);
    p.rotation = startRotation.pick(random_);
    p.lifetime = startLifetime.pick(random_);
    particles_.push_back(p);
}

void ParticleSystem::sampleShape(Vec3& position, Vec3& direction) {
    switch (shape.type) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            direction = randomDirection(random_);
            // Folding the lower half up keeps the spread even over the half sphere.
            if (shape.type == ParticleShape::Hemisphere) direction.z = std::abs(direction.z);
            // The cube root spreads starting points evenly through the ball.
            const float r =
                shape.fromShell ? shape.radius : shape.radius * std::cbrt(random_.value());
            position = direction * r;
            return;
        }
        case ParticleShape::Cone: {
            const float a = random_.range(0.0f, glm::two_pi<float>());
            // The square root spreads points evenly over the disc: a draw of 0.25 lands at half
            // the radius, which encloses a quarter of the area.
            const float f = shape.fromShell ? 1.0f : std::sqrt(random_.value());
            const Vec2 around(std::cos(a), std::sin(a));
            position = Vec3(around * (f * shape.radius), 0.0f);
            // Particles leave at an angle that grows from the axis to the rim, so the cone opens
            // by `angle`; from a point source (radius 0) the spread is random within it.
            const float tilt =
                glm::radians(shape.angle) * (shape.radius > 0.0f ? f : random_.value());
            // With an angle of 25 and a radius above 0, a particle starting halfway out leaves
            // tilted by 12.5 degrees.
            direction = Vec3(around * std::sin(tilt), std::cos(tilt));
            return;
        }
        case ParticleShape::Box:
            position = Vec3(random_.range(-0.5f, 0.5f), random_.range(-0.5f, 0.5f),
                            random_.range(-0.5f, 0.5f)) *
                       shape.boxSize;
            direction = {0.0f, 0.0f, 1.0f};
            return;
    }
}

void ParticleSystem::onEnable() {
    gameObject().engine().system<Rendering>().add(*this);
    if (playOnAwake) restart();
}

// Particles, clock and emission state are kept, so without playOnAwake the system can go on from
// there when enabled again.
void ParticleSystem::onDisable() {
    gameObject().engine().system<Rendering>().remove(*this);
}

}  // namespace engine
