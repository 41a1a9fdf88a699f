#pragma once
// Placement of a scene object: local position, rotation (a quaternion) and scale relative to
// the parent; world values are derived from the chain of parents. See Math.h for the axes.
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();

    // Changes the parent. With keepWorld the object stays where it is in the world.
    void setParent(Transform* parent, bool keepWorld = true);

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    Vec3 position() const;  // world
    void setPosition(const Vec3& world);
    Quat rotation() const;  // world
    void setRotation(const Quat& world);
    Vec3 lossyScale() const;

    Vec3 localEulerAngles() const { return quatToEuler(localRotation); }
    void setLocalEulerAngles(const Vec3& degrees) { localRotation = eulerToQuat(degrees); }
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(eulerToQuat(degrees)); }

    // Turns by Euler angles about the object's own axes or the world's.
    void rotate(const Vec3& degrees, Space space = Space::Self);
    // The same turn given as a quaternion, for one turn applied to many objects.
    void rotate(const Quat& turn, Space space = Space::Self);
    // Turns so that +z points at `target` with +y as close to `up` as it can be; a target
    // straight along `up` gets the shortest turn from the current facing.
    void lookAt(const Vec3& target, const Vec3& up = {0, 1, 0});

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
