#pragma once
// The physics service: moves dynamic bodies and reports trigger entries, in every physics step
// after the components' own physics steps (engine.system<Physics>()).
//
// Each step:
//   1. dynamic bodies integrate (semi-implicit Euler over the step): velocity += (gravity +
//      force / mass) * dt, then position += velocity * dt; angular velocity turns the rotation.
//   2. volumes that start to overlap in this step are reported with onTriggerEnter.
// A pair of volumes is reported when at least one of them is a trigger and at least one belongs
// to a body: a Rigidbody (of any type) on the volume's object or on its nearest parent that has
// one, so the volumes of a body and its children form one compound body. Volumes of the same
// body or the same object are never paired; two solid volumes are not reported (there is no
// collision response).
// A pair is reported once per start of an overlap: again only after they separated and overlap
// anew. A volume that stops taking part (its object inactive or destroyed, the volume or its
// body disabled) forgets its pairs, so if it comes back overlapping, that is a new start.
// Who hears it: every component that can step on each volume's object, and on the body's object
// when the body sits on a parent; `other` is the other volume's object. Reports run in the
// order the volumes were enabled, the earlier volume's side first; once either side stops taking
// part during a report (a callback destroyed it), the rest of that report is dropped.
#include <cstdint>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Math.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

class BoxCollider;
class Engine;
class GameObject;
class Rigidbody;

class Physics : public EngineSystem {
public:
    static constexpr float kDefaultGravityY = -9.81f;

    explicit Physics(Engine& engine);

    Vec3 gravity{0.0f, kDefaultGravityY, 0.0f};

    void physicsStep() override;

private:
    friend class BoxCollider;
    friend class Rigidbody;
    void add(BoxCollider& c);
    void remove(BoxCollider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

    struct Proxy {
        OrientedBox box;
        Vec3 lo, hi;  // world axis-aligned box
        BoxCollider* collider;
        GameObject* bodyObject;  // null: no body
        std::uint32_t id;
        bool trigger;
    };
    struct Entry {
        std::uint64_t key;
        BoxCollider* a;  // the earlier registered
        BoxCollider* b;
        GameObject* bodyA;
        GameObject* bodyB;
        std::uint32_t idA, idB;
    };

    void integrate(float dt);
    void gatherProxies();
    void findEntries();
    void tellEntries();
    GameObject* bodyObjectOf(const GameObject& o) const;
    bool takesPart(const BoxCollider& c, std::uint32_t id) const;
    void tell(GameObject& listener, GameObject& other, const Entry& e);

    Engine& engine_;
    std::uint32_t nextId_ = 1;
    std::vector<BoxCollider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Reused every step, so a step allocates nothing once they have grown.
    std::vector<GameObject*> bodyObjects_;  // objects with a body taking part, sorted
    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> order_;     // proxies by the low x of their box
    std::vector<std::uint64_t> touching_;  // pair keys overlapping now, sorted after the sweep
    std::vector<std::uint64_t> touchingBefore_;
    std::vector<Entry> entries_;
};

}  // namespace engine
