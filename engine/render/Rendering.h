#pragma once
// The render data service: the scene-wide look (RenderSettings) and the lists of what there is
// to draw, kept up to date as components are enabled and disabled, so the backend never walks
// the object tree. Listed are the enabled components on active objects; one whose object was
// destroyed this frame stays listed until the end of the frame (skip isDestroyed() objects).
// Its advance() step simulates the particle systems in game time.
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Engine;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

class Rendering : public EngineSystem {
public:
    explicit Rendering(Engine& engine);

    RenderSettings settings;

    // In increasing depth (sorted at every render step and on each change of the list).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    // The first listed camera tagged "MainCamera", else the first listed one; null when none.
    Camera* mainCamera() const;

    void add(Camera& c);
    void remove(Camera& c);
    void add(MeshRenderer& r) { renderers_.push_back(&r); }
    void remove(MeshRenderer& r);
    void add(Light& l) { lights_.push_back(&l); }
    void remove(Light& l);
    void add(ParticleSystem& p) { particles_.push_back(&p); }
    void remove(ParticleSystem& p);

    void advance() override;
    void render() override;

private:
    void sortCameras();
    Engine& engine_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
