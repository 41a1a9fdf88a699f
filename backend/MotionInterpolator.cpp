#include "backend/MotionInterpolator.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rendering.h"

namespace backend {

namespace {
// A tracked renderer disappears when its component is freed; sweep once the map has grown
// this far past the renderers that are listed.
constexpr std::size_t kSweepSlack = 64;
}  // namespace

MotionInterpolator::MotionInterpolator(engine::Engine& engine) : engine_(engine) {
    tracks_.reserve(kReserve);
}

void MotionInterpolator::beforePhysicsStep() {
    const std::uint64_t step = engine_.time().physicsStepCount;
    for (const engine::MeshRenderer* r : engine_.system<engine::Rendering>().renderers()) {
        if (r->gameObject().isDestroyed()) continue;
        Track& t = tracks_[r];
        const engine::Transform& tr = r->transform();
        if (t.alive.expired() || t.alive.owner_before(r->lifeToken().watch()) ||
            r->lifeToken().watch().owner_before(t.alive)) {
            t = Track();
            t.alive = r->lifeToken().watch();
        }
        t.before = {tr.position(), tr.rotation()};
        t.step = step;
    }
}

void MotionInterpolator::input() {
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
    if (tracks_.size() <= engine_.system<engine::Rendering>().renderers().size() + kSweepSlack)
        return;
    std::erase_if(tracks_, [](const auto& entry) { return entry.second.alive.expired(); });
}

engine::Mat4 MotionInterpolator::drawMatrix(const engine::MeshRenderer& r,
                                            const engine::Mat4& world, float alpha) const {
    auto it = tracks_.find(&r);
    if (it == tracks_.end() || !it->second.moved || it->second.step != notedAfter_) return world;
    const Track& t = it->second;
    const float a = glm::clamp(alpha, 0.0f, 1.0f);
    // Where the step's motion has got to, relative to where the step ended.
    const engine::Vec3 shift = (t.before.position - t.after.position) * (1.0f - a);
    const engine::Quat turn =
        glm::slerp(t.before.rotation, t.after.rotation, a) * glm::inverse(t.after.rotation);
    const engine::Vec3 pivot(world[3]);
    return glm::translate(engine::Mat4(1.0f), pivot + shift) * glm::mat4_cast(turn) *
           glm::translate(engine::Mat4(1.0f), -pivot) * world;
}

}  // namespace backend
