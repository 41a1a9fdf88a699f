#include "engine/render/Rendering.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
constexpr std::size_t kReserveRenderers = 1024;
constexpr std::size_t kReserveOthers = 64;
constexpr std::string_view kMainCameraTag = "MainCamera";

template <class T>
void removeFrom(std::vector<T*>& list, T& item) {
    // Stable: the draw order of equal things stays the order they were enabled in.
    std::erase(list, &item);
}
}  // namespace

Rendering::Rendering(Engine& engine) : engine_(engine) {
    renderers_.reserve(kReserveRenderers);
    particles_.reserve(kReserveOthers);
    lights_.reserve(kReserveOthers);
    cameras_.reserve(kReserveOthers);
}

Camera* Rendering::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().tag == kMainCameraTag && !c->gameObject().isDestroyed()) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void Rendering::add(Camera& c) {
    cameras_.push_back(&c);
    sortCameras();
}

void Rendering::remove(Camera& c) {
    removeFrom(cameras_, c);
}
void Rendering::remove(MeshRenderer& r) {
    removeFrom(renderers_, r);
}
void Rendering::remove(Light& l) {
    removeFrom(lights_, l);
}
void Rendering::remove(ParticleSystem& p) {
    removeFrom(particles_, p);
}

void Rendering::sortCameras() {
    // A stable insertion sort: a handful of cameras, and std::stable_sort may allocate.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
}

void Rendering::advance() {
    const float dt = engine_.time().deltaTime;
    // Simulating never enables or disables components, so the list holds still meanwhile.
    for (ParticleSystem* p : particles_)
        if (!p->gameObject().isDestroyed()) p->simulate(dt);
}

void Rendering::render() {
    sortCameras();
}

}  // namespace engine
