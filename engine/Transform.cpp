/*
 * Places an object relative to its parent and works out world values from that. Only the local
 * position, rotation and scale are stored; the world getters climb the parent chain on each call,
 * and the world setters convert back through the parent. Nothing is cached, so a change to a
 * parent shows in its children at once.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

namespace {
// Below this sine of the angle between the facing and `up`, lookAt treats them as parallel.
constexpr float kParallelSine = 1e-4f;
}  // namespace

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // Read before parent_ changes, because these getters go through the current parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_->refreshActiveInHierarchy();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Divides by the parent's size and puts its sign back: world scale 6 under a parent of -2
        // gives 6 / 2 * -1 = -3, and -2 * -3 is 6 again. The tiny floor avoids dividing by zero.
        localScale = worldScale / glm::max(glm::abs(ps), Vec3(1e-12f)) * glm::sign(ps);
    }
}

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->worldMatrix() * Vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::setPosition(const Vec3& world) {
    localPosition =
        parent_ ? Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(world, 1.0f)) : world;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const Quat& world) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is only approximate when a turned child
    // sits under an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::rotate(const Vec3& degrees, Space space) {
    rotate(eulerToQuat(degrees), space);
}

void Transform::rotate(const Quat& q, Space space) {
    // Multiplying on the right turns about the object's own axes; on the left, below, about the
    // world's. Normalizing stops rounding errors from building up over many turns.
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * q);
    else
        setRotation(glm::normalize(q * rotation()));
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the facing stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 d = glm::normalize(dir);
    // The cross product of two unit vectors is as long as the sine of their angle, so this catches
    // `up` and its opposite alike, within about 0.006 degrees.
    if (glm::length(glm::cross(d, glm::normalize(up))) < kParallelSine) {
        // Facing straight along `up` leaves the roll open (and breaks the look-at basis): take
        // the shortest turn from the current facing instead.
        setRotation(glm::normalize(glm::rotation(forward(), d) * rotation()));
        return;
    }
    // glm's quatLookAtLH builds exactly "+z toward dir" for our left-handed frame.
    setRotation(glm::quatLookAtLH(d, up));
}

Mat4 Transform::localMatrix() const {
    // Applied to a point from right to left: scale, then rotation, then translation.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Mat4 Transform::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

}  // namespace engine
