#pragma once
// Draws what one camera sees: the sky, the lit meshes, their blob shadows, the transparent
// meshes and the particles, fogged as RenderSettings says.
//
// prepare() walks the render lists without touching GL: it culls against the view, takes each
// renderer's placement (interpolated between physics steps), sorts and groups renderers with
// the same mesh and look (shader kind, texture, sidedness, texture placement) into batches.
// submit() then draws each batch with one instanced call: colour and placement travel per
// instance, so renderers that differ only in colour still share a call. Transparent surfaces
// are drawn back to front, so they batch only where neighbours in that order agree.
// A renderer draws its mesh once, with its first material. Sky materials on renderers are not
// drawn: the sky comes from RenderSettings.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backend/FrameStats.h"
#include "backend/GlProgram.h"
#include "backend/GpuResources.h"
#include "backend/PassProbe.h"
#include "backend/ShaderSources.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

namespace engine {
class Camera;
class Rendering;
struct RenderSettings;
}  // namespace engine

namespace backend {

class MotionInterpolator;

class SceneRenderer {
public:
    static constexpr std::size_t kReserveItems = 2048;
    static constexpr std::size_t kReserveParticles = 8192;
    static constexpr float kShadowLift =
        0.02f;  // above the bottom of the caster, against z-fighting
    static constexpr float kShadowSpread = 1.2f;  // the blob reaches a little past the footprint
    static constexpr engine::Vec4 kShadowColor{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr float kShadowDepthPull = -1.0f;  // polygon offset, factor and units

    explicit SceneRenderer(GpuResources& resources);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(ProgramCache& programs, std::string& error);

    // Which of the frame's point and spot lights (xyz position, w range; at most
    // kMaxLocalLights) reach into `box`, as the list the shader reads (see kLightBits).
    static std::uint32_t lightsReaching(const engine::Bounds& box,
                                        std::span<const engine::Vec4> lights);

    // What `camera` sees for a picture of this width / height; no GL calls.
    void prepare(const engine::Rendering& rendering, const engine::Camera& camera, float aspect,
                 const MotionInterpolator* motion, float alpha);
    // Clears as the camera asks and draws into the bound framebuffer.
    void submit(const engine::RenderSettings& settings, FrameStats& stats);
    void setProbe(PassProbe* probe) { probe_ = probe; }

private:
    struct MeshInstance {
        engine::Mat4 model;
        engine::Vec4 color;
        float normal[9];  // the inverse transpose of the model's turn and scale, column by column
        // The frame's lights that reach this object, as lightsReaching gives them: most
        // fragments shade with none instead of every light in the frame.
        std::uint32_t lights;
    };
    struct MeshItem {
        const std::shared_ptr<const engine::Mesh>* mesh;
        const engine::Material* material;
        int queue;
        float distance;  // from the camera, for back-to-front order
        MeshInstance instance;
    };
    struct Batch {
        const std::shared_ptr<const engine::Mesh>* mesh;
        const engine::Material* material;  // its look stands for the whole batch
        std::uint32_t first;
        std::uint32_t count;
        bool localLights;  // a point or spot light reaches one of its instances
    };
    // The mesh program built for a number of directional lights, with or without the local
    // lights (see shaders::meshDefines), and the uniforms that change per batch.
    struct MeshProgram {
        GlProgram program;
        int lit = -1;
        int additive = -1;
        int uvTransform = -1;
    };
    struct ParticleInstance {
        engine::Vec4 positionSize;
        engine::Vec4 color;
        engine::Vec4 velocityRoll;
    };
    struct ParticleDraw {
        const engine::Material* material;
        std::uint32_t first;
        std::uint32_t count;
        int mode;
        float lengthScale;
        float velocityScale;
        float distance;
    };
    struct Light {
        engine::Vec4 positionRange;
        engine::Vec3 color;
        engine::Vec4 spot;
        float distance;
    };

    static bool sameLook(const MeshItem& a, const MeshItem& b);
    void collectMeshes(const engine::Rendering& rendering, const MotionInterpolator* motion,
                       float alpha);
    void collectLights(const engine::Rendering& rendering);
    void collectParticles(const engine::Rendering& rendering);
    void buildBatches(std::size_t begin, std::size_t end);
    void drawSky(const engine::RenderSettings& settings, FrameStats& stats);
    // Built on first use; null when it does not build (the fault is logged once).
    MeshProgram* meshProgram(int directionalLights, bool localLights, std::string& error);
    void setMeshUniforms(const MeshProgram& p, const engine::RenderSettings& settings);
    void drawBatch(const Batch& b, FrameStats& stats);
    // A box wholly under the camera and past where the fog hides all (see fogHidesPast_).
    bool hiddenByFog(const engine::Bounds& b) const;
    // The first indices of `mesh` that the batch's instances need (FogOrder).
    std::size_t indicesToDraw(const GpuResources::GpuMesh& mesh, const Batch& b) const;
    void drawShadows(FrameStats& stats);
    void drawParticles(const engine::RenderSettings& settings, FrameStats& stats);
    void bindInstances(unsigned vao, std::uint32_t first);

    GpuResources& resources_;
    PassProbe* probe_ = nullptr;
    ProgramCache* programs_ = nullptr;  // for the programs built when first needed
    // Index: directional lights x 2 + local lights. A frame draws with at most two of them.
    std::array<std::unique_ptr<MeshProgram>, (shaders::kMaxDirectionalLights + 1) * 2>
        meshPrograms_;
    MeshProgram* frameMesh_[2] = {};  // this frame's programs without and with local lights
    GlProgram skyProgram_;
    GlProgram shadowProgram_;
    GlProgram particleProgram_;
    unsigned skyVao_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned particleBuffer_ = 0;
    std::shared_ptr<const engine::Mesh> shadowQuad_;
    std::shared_ptr<const engine::Mesh> particleQuad_;

    // This camera's view.
    const engine::Camera* camera_ = nullptr;
    engine::Mat4 view_{1.0f};
    engine::Mat4 projection_{1.0f};
    engine::Mat4 viewProjection_{1.0f};
    engine::Vec3 cameraPosition_{0.0f};
    glm::mat3 cameraTurn_{1.0f};
    engine::Vec4 frustum_[6];
    std::optional<float> fogHidesPast_;  // where a linear fog hides all, when the sky is under it

    std::vector<MeshItem> items_;
    std::vector<MeshInstance> instances_;  // batches' instances in draw order, then the shadows
    std::vector<Batch> batches_;
    std::size_t opaqueBatches_ = 0;  // batches_[0, this) are opaque, the rest transparent
    std::uint32_t shadowFirst_ = 0;
    std::uint32_t shadowCount_ = 0;
    std::vector<ParticleInstance> particles_;
    std::vector<ParticleDraw> particleDraws_;
    std::vector<engine::Vec3> directionalDirection_;
    std::vector<engine::Vec3> directionalColor_;
    std::vector<Light> locals_;
    std::vector<engine::Vec4> localReach_;  // locals_' position and range, for lightsReaching
};

}  // namespace backend
