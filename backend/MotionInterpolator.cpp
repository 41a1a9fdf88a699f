#include "backend/MotionInterpolator.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rendering.h"

namespace backend {

namespace {
// A tracked component disappears when it is freed; sweep once the map has grown this far past
// the renderers and cameras that are listed.
constexpr std::size_t kSweepSlack = 64;
}  // namespace

MotionInterpolator::MotionInterpolator(engine::Engine& engine) : engine_(engine) {
    tracks_.reserve(kReserve);
}

void MotionInterpolator::note(const engine::Component& c, std::uint64_t step) {
    if (c.gameObject().isDestroyed()) return;
    Track& t = tracks_[&c];
    const std::weak_ptr<const void> alive = c.lifeToken().watch();
    // A new component at the address of a freed one starts afresh.
    if (t.alive.expired() || t.alive.owner_before(alive) || alive.owner_before(t.alive)) {
        t = Track();
        t.alive = alive;
    }
    const engine::Transform& tr = c.transform();
    t.before = {tr.position(), tr.rotation()};
    t.body = c.gameObject().getComponentInParent<engine::Rigidbody>();
    t.step = step;
}

void MotionInterpolator::beforePhysicsStep() {
    const std::uint64_t step = engine_.time().physicsStepCount;
    const auto& rendering = engine_.system<engine::Rendering>();
    for (const engine::MeshRenderer* r : rendering.renderers()) note(*r, step);
    for (const engine::Camera* c : rendering.cameras()) note(*c, step);
}

void MotionInterpolator::afterPhysicsSteps() {
    const std::uint64_t step = engine_.time().physicsStepCount;
    if (step == notedAfter_) return;  // no physics step this frame: the last notes still hold
    notedAfter_ = step;
    for (auto& [r, t] : tracks_) {
        if (t.step != step || t.alive.expired()) {
            t.moved = false;
            continue;
        }
        const engine::Transform& tr = r->transform();
        t.after = {tr.position(), tr.rotation()};
        const float distance = glm::length(t.after.position - t.before.position);
        const float turn =
            glm::degrees(glm::angle(t.after.rotation * glm::inverse(t.before.rotation)));
        const bool still = distance == 0.0f && t.after.rotation == t.before.rotation;
        t.moved = !still && distance <= kMaxStepDistance && turn <= kMaxStepTurn;
    }
}

void MotionInterpolator::endOfFrame() {
    const auto& rendering = engine_.system<engine::Rendering>();
    if (tracks_.size() <= rendering.renderers().size() + rendering.cameras().size() + kSweepSlack)
        return;
    std::erase_if(tracks_, [](const auto& entry) { return entry.second.alive.expired(); });
}

engine::Mat4 MotionInterpolator::drawMatrix(const engine::Component& r, const engine::Mat4& world,
                                            float alpha) const {
    auto it = tracks_.find(&r);
    if (it == tracks_.end() || it->second.step != notedAfter_) return world;
    const Track& t = it->second;
    const float a = glm::clamp(alpha, 0.0f, 1.0f);
    const engine::Rigidbody* body = t.body.get();
    const bool ahead = body && body->isKinematic() && body->velocity != engine::Vec3(0.0f);
    if (!t.moved && !ahead) return world;
    // Where the step's motion has got to, relative to where the step ended; or, drawn ahead,
    // where the body's velocity carries it.
    engine::Vec3 shift = (t.before.position - t.after.position) * (1.0f - a);
    if (ahead) shift = body->velocity * (engine_.time().fixedDeltaTime * a);
    const engine::Quat turn = t.moved ? glm::slerp(t.before.rotation, t.after.rotation, a) *
                                            glm::inverse(t.after.rotation)
                                      : engine::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const engine::Vec3 pivot(world[3]);
    return glm::translate(engine::Mat4(1.0f), pivot + shift) * glm::mat4_cast(turn) *
           glm::translate(engine::Mat4(1.0f), -pivot) * world;
}

}  // namespace backend
