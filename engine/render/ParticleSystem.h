#pragma once
// A particle effect simulated by the engine (Rendering::advance, game time) and drawn by the
// backend as cards with this system's material: a card's colour is colorOf(particle) times the
// material's colour and texture, its side sizeOf(particle).
//
// Playing: a system emits for `duration` seconds (forever when looping) at `emission.rateOverTime`
// particles per second plus its bursts; every particle lives its lifetime and dies. stop() ends
// the emission (particles live on unless cleared), clear() removes the particles.
// isAlive(): still emitting or any particle left, children included by default.
// Enabling: with playOnAwake, each time the object becomes active (and at creation) the system
// starts again from time 0 with no particles, so hiding and showing an effect replays it.
// While the object is inactive nothing moves.
// Storage: a fixed pool of `maxParticles`, reserved when the system plays; a frame allocates
// nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/render/MaterialList.h"

namespace engine {

// A value picked uniformly between min and max for each new particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange(float v = 0.0f) : min(v), max(v) {}  // NOLINT: a constant converts
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float pick(Random& r) const { return min == max ? min : r.range(min, max); }
};

// A colour picked between two for each new particle (each channel by the same fraction).
struct ColorRange {
    Vec4 min{1.0f};
    Vec4 max{1.0f};
    ColorRange(const Vec4& c = Vec4(1.0f)) : min(c), max(c) {}  // NOLINT: a constant converts
    ColorRange(const Vec4& a, const Vec4& b) : min(a), max(b) {}
    Vec4 pick(Random& r) const { return min == max ? min : glm::mix(min, max, r.value()); }
};

// `count` particles at `time` seconds into each run of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
    int cycles = 1;
    float interval = 0.0f;
};

enum class ParticleShape {
    Sphere,      // from inside a ball of `radius` (its surface with fromShell), outward
    Hemisphere,  // the +z half of that ball
    Cone,        // from a disc of `radius` in the xy plane, along +z, opening by `angle`
    Box,         // from inside a box of `boxSize` centred on the object, along +z
};

enum class SimulationSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were emitted
};

enum class ParticleRenderMode {
    Billboard,            // square cards facing the camera
    StretchedBillboard,   // cards stretched along the particle's velocity (speed lines, rain)
    HorizontalBillboard,  // cards lying flat, facing +y (ground splashes)
};

struct Particle {
    Vec3 position{0.0f};  // in the simulation space
    Vec3 velocity{0.0f};  // units per second, in the simulation space
    Vec4 startColor{1.0f};
    float startSize = 1.0f;
    float rotation = 0.0f;  // card roll, degrees
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    static constexpr float kGravity = 9.81f;  // units per second squared, times gravityModifier
    static constexpr float kDefaultDuration = 5.0f;
    static constexpr float kDefaultLifetime = 5.0f;
    static constexpr float kDefaultSpeed = 5.0f;
    static constexpr float kDefaultRate = 10.0f;
    static constexpr float kDefaultConeAngle = 25.0f;
    static constexpr float kDefaultLengthScale = 2.0f;
    static constexpr int kDefaultMaxParticles = 1000;

    struct Emission {
        bool enabled = true;
        float rateOverTime = kDefaultRate;  // particles per second of game time
        std::vector<ParticleBurst> bursts;
    };
    struct Shape {
        ParticleShape type = ParticleShape::Cone;
        float radius = 1.0f;
        float angle = kDefaultConeAngle;  // degrees
        Vec3 boxSize{1.0f};
        bool fromShell = false;
    };
    // Multipliers from a particle's birth to its death, linear in its age.
    struct ColorOverLifetime {
        bool enabled = false;
        Vec4 start{1.0f};
        Vec4 end{1.0f, 1.0f, 1.0f, 0.0f};
    };
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1.0f;
        float end = 1.0f;
    };

    // --- main settings ---
    float duration = kDefaultDuration;  // seconds of one run
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{kDefaultLifetime};
    FloatRange startSpeed{kDefaultSpeed};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};
    ColorRange startColor;
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = kDefaultMaxParticles;
    std::uint64_t randomSeed = 0;  // 0: derived from the object's name, so runs repeat

    Emission emission;
    Shape shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;

    // --- drawing ---
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = kDefaultLengthScale;  // stretched: card length = size * lengthScale
    float velocityScale = 0.0f;               //   + speed * velocityScale
    // The system's own copy of its material (made at first use from the shared one).
    Material& material() { return materials_.own(0); }
    const std::shared_ptr<Material>& sharedMaterial() const { return materials_.shared(0); }
    void setSharedMaterial(std::shared_ptr<Material> m) { materials_.setShared(std::move(m), 0); }

    // --- control (children: the systems on active descendant objects) ---
    // Starts emitting from time 0 unless already emitting.
    void play(bool withChildren = true);
    // Ends the emission; with clearParticles the live particles go too.
    void stop(bool withChildren = true, bool clearParticles = false);
    void clear(bool withChildren = true);
    // Played, not stopped and not past the duration of a run that does not loop.
    bool isEmitting() const { return emitting_; }
    bool isAlive(bool withChildren = true) const;
    std::size_t particleCount() const { return particles_.size(); }
    float time() const { return time_; }  // seconds into the current run

    // --- for drawing ---
    std::span<const Particle> particles() const { return particles_; }
    Vec4 colorOf(const Particle& p) const;  // start colour times colour over lifetime
    float sizeOf(const Particle& p) const;  // start size times size over lifetime
    // Particle positions and velocities to world space: the object's world matrix for local
    // simulation, the identity for world simulation.
    Mat4 simulationToWorld() const;

    // Moves the system on by `dt` seconds: ages, moves and kills particles, then emits.
    void simulate(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void restart();
    void emitBursts(float from, float to);
    void emit(int count);
    void spawn(const Mat4& toWorld, const Quat& toWorldRotation);
    void sampleShape(Vec3& position, Vec3& direction);

    MaterialList materials_;
    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;  // the fraction of a particle owed by the rate
};

}  // namespace engine
