#pragma once
// A rigid body makes its object (and the volumes on it and its children: one compound body)
// count as a body for trigger reports (see Physics.h). Static bodies never move; kinematic ones
// are moved by game code only; dynamic ones are moved by the physics step: gravity, forces and
// impulses change their velocity, velocity moves them and angular velocity turns them.
//
// Nothing applies a kinematic body's velocity. Game code that moves one in its physics steps
// may set it to the movement the next step will give: the renderer then draws the body (and
// its children) where that carries it from its last placement, so a change of course shows in
// the very frame it is made, instead of between its last two step placements.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class BodyType { Static, Kinematic, Dynamic };

class Rigidbody : public Component {
public:
    static constexpr float kMinMass = 1e-6f;

    BodyType type = BodyType::Dynamic;
    bool useGravity = true;
    float mass = 1.0f;           // taken as at least kMinMass
    Vec3 velocity{0.0f};         // world units per second
    Vec3 angularVelocity{0.0f};  // degrees per second about the world axes

    bool isKinematic() const { return type == BodyType::Kinematic; }
    // Kinematic, or dynamic again.
    void setKinematic(bool on) { type = on ? BodyType::Kinematic : BodyType::Dynamic; }

    // A force acting through the next physics step (mass-scaled); dynamic bodies only.
    void addForce(const Vec3& force);
    // Changes the velocity at once by impulse / mass; dynamic bodies only.
    void addImpulse(const Vec3& impulse);

protected:
    void onEnable() override;
    void onDisable() override;  // also the way to destruction; see BoxCollider

private:
    friend class Physics;
    float inverseMass() const;
    Vec3 force_{0.0f};
    bool registered_ = false;
    std::size_t physicsSlot_ = 0;
};

}  // namespace engine
