#include "backend/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "backend/Gl.h"
#include "backend/MotionInterpolator.h"
#include "backend/ShaderSources.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Rendering.h"

namespace backend {

using engine::Mat4;
using engine::Material;
using engine::ShaderKind;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr Vec4 kWhite{1.0f};
// The shaders take the shadow's square as -1..1 (a unit disc's box) and a card as -0.5..0.5.
constexpr float kShadowQuadHalf = 1.0f;
constexpr float kCardHalf = 0.5f;
// A real cosine lies in -1..1, so -2 cannot be mistaken for the edge of a spot's cone.
constexpr float kPointLight = -2.0f;  // the spot cosine that marks a light shining all round
// The next location after the ones GpuResources and the instance placement use.
constexpr unsigned kAttrInstanceLights = kAttrInstanceNormal + 3;

// setFog() sends these numbers to the shaders as the first component of uFog, so they can't be
// renumbered on this side alone.
enum FogMode { kFogOff = 0, kFogLinear = 1, kFogExponential = 2 };

// The corners go round the square and the two triangles share the diagonal from corner 0 to corner
// 2. A lying quad puts the second coordinate into z, a standing one into y.
std::shared_ptr<const engine::Mesh> quad(bool lying, float half) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = lying ? "shadow quad" : "particle card";
    const float c[4][2] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
    for (const auto& p : c) {
        engine::Vertex v;
        v.position = lying ? Vec3(p[0], 0.0f, p[1]) : Vec3(p[0], p[1], 0.0f);
        m->vertices.push_back(v);
    }
    m->indices = {0, 1, 2, 0, 2, 3};
    m->recalculateBounds();
    return m;
}

// The six planes of the view volume (a x + b y + c z + d >= 0 inside), from the matrix.
void frustumPlanes(const Mat4& m, Vec4 (&planes)[6]) {
    // glm indexes a matrix by column and then row, so each line here gathers one row. A point is
    // inside when -w <= x <= w in clip space, which is (r3 + r0) >= 0 and (r3 - r0) >= 0 applied
    // to the point; y and z follow in the same way. The planes are not normalised, which is enough
    // for visible(), since it looks only at signs.
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
}

// `reach` is how far the box extends along the plane's normal, so a box is dropped only when its
// innermost corner is outside too. With normal (1, 0, 0), d = 10 and an extent of 3, a centre at x
// = -12 gives 1 and stays, while -14 gives -1 and goes. A box beyond a corner of the view can
// still pass, which costs a draw but never loses a visible mesh.
bool visible(const Vec4 (&planes)[6], const engine::Bounds& b) {
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        const float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

// The pointers serve only to bring equal looks together; their order means nothing. Texture scale
// and offset are not in the key, so items that differ only there sort as equals, and sameLook() is
// what keeps them in separate batches.
std::tuple<int, int, const void*, const void*, bool> lookKey(const Material& m, const void* mesh,
                                                             int queue) {
    return {queue, static_cast<int>(m.shader), m.mainTexture.get(), mesh, m.doubleSided};
}

Vec4 uvTransform(const Material& m) {
    return {m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
            m.mainTextureOffset.y};
}

// Blended surfaces are tested against the depth but do not write it, so one that is drawn later
// behind another still shows through. Both branches set the blend switch and the depth mask, so a
// draw does not depend on what the one before it left.
void setBlend(ShaderKind kind) {
    if (kind == ShaderKind::Transparent || kind == ShaderKind::Additive) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, kind == ShaderKind::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// A mesh's fog order holds in its own units: only for instances that the model just moves.
bool justMoved(const Mat4& model) {
    // Compares the upper 3x3 part with the identity and ignores the translation. A scale of
    // 1.00005 passes; a scale of 1.001, or a turn of 0.01 degrees about an axis (sine about
    // 0.00017), does not.
    constexpr float kTolerance = 1e-4f;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (std::abs(model[c][r] - (c == r ? 1.0f : 0.0f)) > kTolerance) return false;
    return true;
}

void setFog(const GlProgram& p, const engine::RenderSettings& s) {
    const int mode = !s.fog                                 ? kFogOff
                     : s.fogMode == engine::FogMode::Linear ? kFogLinear
                                                            : kFogExponential;
    glUniform4f(p.uniform("uFog"), static_cast<float>(mode), s.fogStart, s.fogEnd, s.fogDensity);
    glUniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(Vec3(s.fogColor)));
}

}  // namespace

// Makes only data in memory; the GL objects wait for init(). The lists are cleared for each camera
// rather than freed, so the space reserved here is used again.
SceneRenderer::SceneRenderer(GpuResources& resources)
    : resources_(resources),
      shadowQuad_(quad(true, kShadowQuadHalf)),
      particleQuad_(quad(false, kCardHalf)) {
    items_.reserve(kReserveItems);
    instances_.reserve(kReserveItems);
    batches_.reserve(kReserveItems);
    particles_.reserve(kReserveParticles);
    particleDraws_.reserve(kReserveItems);
    locals_.reserve(kReserveItems);
    directionalDirection_.reserve(shaders::kMaxDirectionalLights);
    directionalColor_.reserve(shaders::kMaxDirectionalLights);
}

// GL deletes names in the current context, so the one that init() used must still be current here.
SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &particleBuffer_);
}

bool SceneRenderer::init(ProgramCache& programs, std::string& error) {
    programs_ = &programs;
    const std::string defines = shaders::defines();
    // The usual one (one sun, no point light near) now, so a fault in the sources shows here.
    if (!meshProgram(1, false, error) ||
        !skyProgram_.build(programs, defines, shaders::kSkyVertex, shaders::kSkyFragment.c_str(),
                           {}, error) ||
        !shadowProgram_.build(programs, defines, shaders::kShadowVertex,
                              shaders::kShadowFragment.c_str(),
                              {{kAttrPosition, "aPosition"},
                               {kAttrInstanceModel, "iModel"},
                               {kAttrInstanceColor, "iColor"}},
                              error) ||
        !particleProgram_.build(programs, defines, shaders::kParticleVertex,
                                shaders::kParticleFragment.c_str(),
                                {{kAttrPosition, "aPosition"},
                                 {kAttrInstanceModel, "iPositionSize"},
                                 {kAttrInstanceColor, "iColor"},
                                 {kAttrInstanceNormal, "iVelocityRoll"}},
                                error))
        return false;
    // The sky is drawn without vertex buffers, but a core profile still wants a vertex array bound
    // for any draw, so it gets an empty one.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &particleBuffer_);
    // A sampler's unit is stored in its program, so setting it once is enough, but glUniform1i
    // writes to the program in use, hence the use() before each.
    skyProgram_.use();
    glUniform1i(skyProgram_.uniform("uTexture"), 0);
    particleProgram_.use();
    glUniform1i(particleProgram_.uniform("uTexture"), 0);
    return true;
}

SceneRenderer::MeshProgram* SceneRenderer::meshProgram(int directionalLights, bool localLights,
                                                       std::string& error) {
    // There are two slots for each number of directional lights: one sun without local lights is
    // slot 2, one sun with them is slot 3. directionalLights must not exceed
    // shaders::kMaxDirectionalLights, which collectLights() sees to.
    auto& slot = meshPrograms_[static_cast<std::size_t>(directionalLights * 2 + localLights)];
    // A filled slot whose program has no id is a build that failed before. It gives null again
    // without another try and leaves `error` as it was, so a broken program is neither compiled
    // nor logged anew in each frame.
    if (slot) return slot->program.id() ? slot.get() : nullptr;
    slot = std::make_unique<MeshProgram>();
    GlProgram& p = slot->program;
    if (!p.build(*programs_,
                 shaders::defines() + shaders::meshDefines(directionalLights, localLights),
                 shaders::kMeshVertex, shaders::kMeshFragment.c_str(),
                 {{kAttrPosition, "aPosition"},
                  {kAttrNormal, "aNormal"},
                  {kAttrColor, "aColor"},
                  {kAttrUv, "aUv"},
                  {kAttrInstanceModel, "iModel"},
                  {kAttrInstanceColor, "iColor"},
                  {kAttrInstanceNormal, "iNormal"},
                  {kAttrInstanceLights, "iLights"}},
                 error))
        return nullptr;
    p.use();
    glUniform1i(p.uniform("uTexture"), 0);
    // These three change with every batch, so their locations are looked up once here instead of
    // for each draw.
    slot->lit = p.uniform("uLit");
    slot->additive = p.uniform("uAdditive");
    slot->uvTransform = p.uniform("uUvTransform");
    return slot.get();
}

// ------------------------------------------------------------------ prepare

void SceneRenderer::prepare(const engine::Rendering& rendering, const engine::Camera& camera,
                            float aspect, const MotionInterpolator* motion, float alpha) {
    // Only the pointer is kept: submit() reads the clear mode and colour through it.
    camera_ = &camera;
    // The camera's own placement without scale, as Camera::viewMatrix takes it.
    const engine::Transform& t = camera.transform();
    const Mat4 placed = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    const Mat4 cameraToWorld = motion ? motion->drawMatrix(camera, placed, alpha) : placed;
    view_ = glm::inverse(cameraToWorld);
    projection_ = camera.projectionMatrix(aspect);
    viewProjection_ = projection_ * view_;
    // The fourth column of a placement is its position. As `placed` carries no scale, the columns
    // of the 3x3 part are the camera's unit axes, and drawParticles() uses the first two as right
    // and up.
    cameraPosition_ = Vec3(cameraToWorld[3]);
    cameraTurn_ = glm::mat3(cameraToWorld);
    frustumPlanes(viewProjection_, frustum_);
    // Under the horizon the sky shows the fog's colour: there what a linear fog hides wholly
    // need not be drawn.
    const engine::RenderSettings& look = rendering.settings;
    // Cleared first, or the limit from the camera prepared before would go on hiding meshes for
    // this one. Against a plain clear colour a fully fogged mesh could still stand out, so the
    // limit is set only when the sky is drawn.
    fogHidesPast_.reset();
    if (camera.clear == engine::CameraClear::Sky && look.skybox && look.fog &&
        look.fogMode == engine::FogMode::Linear)
        fogHidesPast_ = look.fogEnd;
    // The lights come before the meshes, because each mesh instance stores indices into the list
    // of lights kept here. Both measure distances from cameraPosition_, so the camera's values
    // above have to be ready.
    collectLights(rendering);
    collectMeshes(rendering, motion, alpha);
    collectParticles(rendering);
}

// A batch is drawn with the material of its first item, so whatever drawBatch() reads from a
// material has to be compared here. The colour is left out on purpose: it travels in each
// instance, so meshes that differ only in colour share one draw.
bool SceneRenderer::sameLook(const MeshItem& a, const MeshItem& b) {
    return a.mesh->get() == b.mesh->get() && a.queue == b.queue &&
           a.material->shader == b.material->shader &&
           a.material->mainTexture == b.material->mainTexture &&
           a.material->doubleSided == b.material->doubleSided &&
           uvTransform(*a.material) == uvTransform(*b.material);
}

void SceneRenderer::collectMeshes(const engine::Rendering& rendering,
                                  const MotionInterpolator* motion, float alpha) {
    items_.clear();
    instances_.clear();
    batches_.clear();
    shadowCount_ = 0;
    for (const engine::MeshRenderer* r : rendering.renderers()) {
        if (r->gameObject().isDestroyed() || !r->mesh || r->mesh->indexCount() == 0) continue;
        const Material* material = nullptr;
        // The first material that is set serves for the whole mesh; later ones are not looked at.
        for (const auto& m : r->sharedMaterials())
            if (m) {
                material = m.get();
                break;
            }
        // Static, because items and batches keep a plain pointer to the material that submit()
        // still reads after this function has returned.
        static const Material kDefaultMaterial;
        if (!material) material = &kDefaultMaterial;
        if (material->shader == ShaderKind::Sky) continue;
        const Mat4 world = r->transform().worldMatrix();
        const Mat4 model = motion ? motion->drawMatrix(*r, world, alpha) : world;
        const engine::Bounds bounds = r->mesh->bounds().transformed(model);
        if (!visible(frustum_, bounds) || hiddenByFog(bounds)) continue;
        MeshItem item;
        // This points at the renderer's own shared pointer and adds no owner, so the renderer must
        // not go away or change its mesh before submit().
        item.mesh = &r->mesh;
        item.material = material;
        item.queue = material->renderQueue();
        item.distance = glm::length(bounds.center - cameraPosition_);
        item.instance.model = model;
        item.instance.color = material->color * material->getColor(Material::kTint, kWhite);
        // The inverse transpose keeps normals at right angles to their surface under uneven scale:
        // a model scaled by (2, 1, 1) turns normals with (0.5, 1, 1). It is stored as nine plain
        // floats, column by column, as bindInstances() reads it.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        std::copy(glm::value_ptr(normal), glm::value_ptr(normal) + 9, item.instance.normal);
        item.instance.lights = lightsReaching(bounds, localReach_);
        items_.push_back(item);
    }
    // Opaque: grouped by look. Blended: back to front, each queue in turn, after the cards of
    // that queue whose order does not matter, grouped by look.
    auto blendedFrom = std::partition(items_.begin(), items_.end(), [](const MeshItem& i) {
        return i.queue < Material::kQueueTransparent;
    });
    std::sort(items_.begin(), blendedFrom, [](const MeshItem& a, const MeshItem& b) {
        return lookKey(*a.material, a.mesh->get(), a.queue) <
               lookKey(*b.material, b.mesh->get(), b.queue);
    });
    // For order-free items the look decides, so they batch well. For the others distance alone
    // decides: items at 5, 30 and 12 are drawn as 30, 12, 5, even when that splits equal looks.
    // buildBatches() joins only neighbours, so it can't disturb this order.
    std::sort(blendedFrom, items_.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        const bool freeA = a.material->orderFree, freeB = b.material->orderFree;
        if (freeA != freeB) return freeA;
        if (freeA)
            return lookKey(*a.material, a.mesh->get(), a.queue) <
                   lookKey(*b.material, b.mesh->get(), b.queue);
        return a.distance > b.distance;
    });
    const auto opaqueCount = static_cast<std::size_t>(blendedFrom - items_.begin());
    // Two calls, so that no batch runs across the border between opaque and blended items.
    // opaqueBatches_ marks that border, where submit() fits in the sky and the shadows.
    buildBatches(0, opaqueCount);
    opaqueBatches_ = batches_.size();
    buildBatches(opaqueCount, items_.size());

    // Blob shadows under the casters that are drawn, lying on the ground at their feet.
    shadowFirst_ = static_cast<std::uint32_t>(instances_.size());
    // The shadows get a loop of their own so that their instances lie together at the end of
    // instances_. drawShadows() can then draw them in one call from shadowFirst_, and the batches'
    // own ranges stay as they are.
    for (const engine::MeshRenderer* r : rendering.renderers()) {
        if (!r->castsBlobShadow || r->gameObject().isDestroyed() || !r->mesh) continue;
        const Mat4 world = r->transform().worldMatrix();
        const Mat4 model = motion ? motion->drawMatrix(*r, world, alpha) : world;
        const engine::Bounds local = r->mesh->bounds();
        const engine::Bounds box = local.transformed(model);
        if (!visible(frustum_, box)) continue;
        auto flat = [](Vec3 v) { return Vec3(v.x, 0.0f, v.z); };
        const Vec3 centre = Vec3(model * Vec4(local.center, 1.0f));
        // The zeroed normal and lights stay unused, as the shadow program binds only the model and
        // the colour of an instance.
        MeshInstance s{};
        // The columns carry the quad's x and z onto the mesh's own half extents, turned and scaled
        // by the model and then flattened. The fourth component is 0 there, so the model's
        // position does not enter. With an extent of 0.9 and no turn, the quad's edge at x = 1
        // lands 0.9 * kShadowSpread from the centre. The height comes from the bottom of the world
        // box, so it stays under a tilted mesh as well.
        s.model =
            Mat4(Vec4(flat(Vec3(model * Vec4(local.extents.x, 0, 0, 0))) * kShadowSpread, 0.0f),
                 Vec4(0.0f, 1.0f, 0.0f, 0.0f),
                 Vec4(flat(Vec3(model * Vec4(0, 0, local.extents.z, 0))) * kShadowSpread, 0.0f),
                 Vec4(centre.x, box.min().y + kShadowLift, centre.z, 1.0f));
        s.color = kShadowColor;
        instances_.push_back(s);
        ++shadowCount_;
    }
}

// Joins runs of neighbours with one look: into empty lists, items A A B A give batches of 2, 1 and
// 1 starting at instances 0, 2 and 3. The items must already be sorted. The test for i == begin
// opens a new batch even when the last item of the call before looks the same.
void SceneRenderer::buildBatches(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const MeshItem& item = items_[i];
        if (batches_.empty() || i == begin || !sameLook(items_[i - 1], item))
            batches_.push_back({item.mesh, item.material,
                                static_cast<std::uint32_t>(instances_.size()), 0, false});
        instances_.push_back(item.instance);
        ++batches_.back().count;
        // lightsReaching() fills the slots from the first one up, so an empty first slot means
        // that no light reaches the instance. A single lit instance is enough to draw the whole
        // batch with the program for local lights.
        batches_.back().localLights |=
            (item.instance.lights & shaders::kNoLight) != shaders::kNoLight;
    }
}

void SceneRenderer::collectLights(const engine::Rendering& rendering) {
    directionalDirection_.clear();
    directionalColor_.clear();
    locals_.clear();
    for (const engine::Light* l : rendering.lights()) {
        if (l->gameObject().isDestroyed() || l->intensity <= 0.0f) continue;
        const Vec3 color = Vec3(l->radiance());
        if (l->type == engine::LightType::Directional) {
            // Directional lights past the shader's limit are left out in the order of the list,
            // whatever their strength.
            if (directionalDirection_.size() ==
                static_cast<std::size_t>(shaders::kMaxDirectionalLights))
                continue;
            directionalDirection_.push_back(glm::normalize(l->direction()));
            directionalColor_.push_back(color);
            continue;
        }
        const Vec3 position = l->transform().position();
        // spotAngle is the full opening, so half of it is taken: 60 degrees give cos 30, about
        // 0.866.
        const float spot = l->type == engine::LightType::Spot
                               ? std::cos(glm::radians(l->spotAngle * 0.5f))
                               : kPointLight;
        // The range is kept at 0.001 or more because setMeshUniforms() divides by it. The last
        // value is the distance from the camera to the edge of the light's reach, negative when
        // the camera is inside. A light 50 away with range 45 gives 5 and so goes before one 20
        // away with range 10, which gives 10.
        locals_.push_back({Vec4(position, std::max(l->range, 1e-3f)), color,
                           Vec4(glm::normalize(l->direction()), spot),
                           glm::length(position - cameraPosition_) - l->range});
    }
    // The lights that reach nearest to the camera win when there are more than the shader takes.
    const auto keep = std::min(locals_.size(), static_cast<std::size_t>(shaders::kMaxLocalLights));
    // Only the part that is kept gets sorted; the order of the rest does not matter, as resize()
    // drops it.
    std::partial_sort(locals_.begin(), locals_.begin() + static_cast<std::ptrdiff_t>(keep),
                      locals_.end(),
                      [](const Light& a, const Light& b) { return a.distance < b.distance; });
    locals_.resize(keep);
    localReach_.clear();
    // localReach_ runs parallel to locals_: an index found through it is also the light's index in
    // the arrays sent to the shader.
    for (const Light& l : locals_) localReach_.push_back(l.positionRange);
}

std::uint32_t SceneRenderer::lightsReaching(const engine::Bounds& box,
                                            std::span<const Vec4> lights) {
    // All bits set means that every slot reads kNoLight. Each light that reaches takes the next
    // slot: when the first of three lights misses and the others reach, slot 0 holds 1 and slot 1
    // holds 2. The list has 32 bits, so kMaxLocalLights * kLightBits must not exceed 32.
    std::uint32_t list = ~0u;
    int n = 0;
    const auto count = std::min(lights.size(), static_cast<std::size_t>(shaders::kMaxLocalLights));
    for (std::size_t i = 0; i < count; ++i) {
        // The light's sphere against the box: from its centre to the nearest point in the box.
        // Beyond its range a light adds nothing, so the list leaves out no light that shows.
        const Vec3 centre(lights[i]);
        const Vec3 gap = centre - box.nearestTo(centre);
        // Squares are compared, which saves a root. With its centre inside the box a light has a
        // gap of 0 and counts; one that only just touches the box does not.
        if (glm::dot(gap, gap) >= lights[i].w * lights[i].w) continue;
        const int shift = n++ * shaders::kLightBits;
        list = (list & ~(shaders::kNoLight << shift)) | (static_cast<std::uint32_t>(i) << shift);
    }
    return list;
}

void SceneRenderer::collectParticles(const engine::Rendering& rendering) {
    particles_.clear();
    particleDraws_.clear();
    for (const engine::ParticleSystem* p : rendering.particleSystems()) {
        if (p->gameObject().isDestroyed() || p->particleCount() == 0) continue;
        const Material* material = p->sharedMaterial().get();
        static const Material kDefaultParticles(ShaderKind::Additive);
        if (!material) material = &kDefaultParticles;
        const Mat4 toWorld = p->simulationToWorld();
        // Velocities are directions, so they take the turn and scale of the matrix but not its
        // position.
        const glm::mat3 turn(toWorld);
        const Vec4 tint = material->color * material->getColor(Material::kTint, kWhite);
        ParticleDraw d{material,
                       static_cast<std::uint32_t>(particles_.size()),
                       0,
                       static_cast<int>(p->renderMode),
                       p->lengthScale,
                       p->velocityScale,
                       glm::length(Vec3(toWorld[3]) - cameraPosition_)};
        // The particles of a system go in one unbroken run, from d.first for d.count entries, so a
        // single instanced draw covers them.
        for (const engine::Particle& q : p->particles()) {
            const Vec3 position = Vec3(toWorld * Vec4(q.position, 1.0f));
            particles_.push_back({Vec4(position, p->sizeOf(q)), p->colorOf(q) * tint,
                                  Vec4(turn * q.velocity, glm::radians(q.rotation))});
            ++d.count;
        }
        particleDraws_.push_back(d);
    }
    // Whole systems are ordered from far to near by their origin; particles inside one keep the
    // order they came in. Only the draw records move, so their `first` still points at the right
    // run in particles_.
    std::sort(particleDraws_.begin(), particleDraws_.end(),
              [](const ParticleDraw& a, const ParticleDraw& b) { return a.distance > b.distance; });
}

// ------------------------------------------------------------------ submit

void SceneRenderer::submit(const engine::RenderSettings& settings, FrameStats& stats) {
    std::optional<ProbedPass> pass(std::in_place, probe_, Pass::Opaque, stats);
    const engine::CameraClear clear = camera_->clear;
    const bool sky = clear == engine::CameraClear::Sky && settings.skybox;
    glDepthMask(GL_TRUE);
    if (clear == engine::CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        // Under a sky too: a tiled GPU then starts from a clear picture instead of loading
        // the last one.
        const Vec4& c = camera_->clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Front faces turn clockwise on screen in our left-handed frame.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);
    const int suns = static_cast<int>(directionalDirection_.size());
    std::string error;
    for (const bool localLights : {false, true}) {
        // The one with local lights is built with the other, though none may be near yet: the
        // scene's first frame is drawn under the boot curtain, and a race's first beacon or
        // flash then loads no program, or compiles none on a frame the player sees.
        MeshProgram* built = meshProgram(suns, localLights, error);
        MeshProgram*& p = frameMesh_[localLights];
        p = !localLights || !locals_.empty() ? built : nullptr;
        if (p)
            setMeshUniforms(*p, settings);
        else if (!error.empty())
            engine::warn("the mesh program does not build: " + error);
    }
    for (std::size_t i = 0; i < opaqueBatches_; ++i) drawBatch(batches_[i], stats);
    // After the opaque meshes, so it shades only the pixels they left empty; before anything
    // that blends over it.
    if (sky) {
        pass.emplace(probe_, Pass::Sky, stats);
        drawSky(settings, stats);
    }
    pass.emplace(probe_, Pass::Blended, stats);
    drawShadows(stats);
    for (std::size_t i = opaqueBatches_; i < batches_.size(); ++i) drawBatch(batches_[i], stats);
    drawParticles(settings, stats);

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawSky(const engine::RenderSettings& settings, FrameStats& stats) {
    const Material& m = *settings.skybox;
    // The camera's position is taken out of the view, so moving never brings the sky nearer; only
    // turning changes it. The inverse then leads from the screen back to a direction in the world.
    Mat4 turnOnly = view_;
    turnOnly[3] = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    skyProgram_.use();
    glUniformMatrix4fv(skyProgram_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(projection_ * turnOnly)));
    const Vec3 color =
        Vec3(m.color * m.getColor(Material::kTint, kWhite)) * m.getFloat(Material::kExposure, 1.0f);
    glUniform3fv(skyProgram_.uniform("uColor"), 1, glm::value_ptr(color));
    glUniform1f(skyProgram_.uniform("uRotation"),
                glm::radians(m.getFloat(Material::kRotation, 0.0f)));
    glUniform1i(skyProgram_.uniform("uHasTexture"), m.mainTexture ? 1 : 0);
    setFog(skyProgram_, settings);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.texture(m.mainTexture));
    // At the far plane: it passes the depth test only where nothing was drawn.
    glEnable(GL_DEPTH_TEST);
    // The depth is cleared to 1, GL's default, and the sky lies at exactly that depth: with
    // GL_LESS it would fail everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

void SceneRenderer::setMeshUniforms(const MeshProgram& mesh,
                                    const engine::RenderSettings& settings) {
    const GlProgram& p = mesh.program;
    p.use();
    glUniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(p.uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition_));
    glUniform3fv(p.uniform("uAmbient"), 1, glm::value_ptr(Vec3(settings.ambientColor)));
    setFog(p, settings);
    // Element 0 of an empty vector must not be touched, so without suns the arrays are not sent.
    if (!directionalDirection_.empty()) {
        const auto n = static_cast<GLsizei>(directionalDirection_.size());
        glUniform3fv(p.uniform("uDirectionalDirection"), n,
                     glm::value_ptr(directionalDirection_[0]));
        glUniform3fv(p.uniform("uDirectionalColor"), n, glm::value_ptr(directionalColor_[0]));
    }
    // The count is sent even when it is 0, because a program keeps the value it was given for an
    // earlier camera.
    glUniform1i(p.uniform("uLocalCount"), static_cast<int>(locals_.size()));
    if (!locals_.empty()) {
        // The shader takes the lights as three arrays; this side keeps them as structs.
        Vec4 positions[shaders::kMaxLocalLights];
        Vec3 colors[shaders::kMaxLocalLights];
        Vec4 spots[shaders::kMaxLocalLights];
        // collectLights() has cut locals_ to kMaxLocalLights, so these fixed arrays cannot
        // overflow. A range of 20 goes out as 0.05.
        for (std::size_t i = 0; i < locals_.size(); ++i) {
            // The shader multiplies by the inverse range rather than dividing by the range.
            positions[i] = Vec4(Vec3(locals_[i].positionRange), 1.0f / locals_[i].positionRange.w);
            colors[i] = locals_[i].color;
            spots[i] = locals_[i].spot;
        }
        const auto n = static_cast<GLsizei>(locals_.size());
        glUniform4fv(p.uniform("uLocalPosition"), n, glm::value_ptr(positions[0]));
        glUniform3fv(p.uniform("uLocalColor"), n, glm::value_ptr(colors[0]));
        glUniform4fv(p.uniform("uLocalSpot"), n, glm::value_ptr(spots[0]));
    }
    // drawBatch() binds textures without choosing a unit, and the programs' samplers read unit 0.
    glActiveTexture(GL_TEXTURE0);
}

// An instanced draw counts its instances from 0, so a batch is chosen by shifting the attribute
// offsets: first = 3 starts 3 * sizeof(MeshInstance) bytes in. The vertex array records these
// pointers together with the buffer bound at that moment. They have to be set again for each
// batch, as several batches can use the same mesh.
void SceneRenderer::bindInstances(unsigned vao, std::uint32_t first) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const std::size_t base = first * sizeof(MeshInstance);
    auto attribute = [&](unsigned location, int size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location per column: four for the model here, three for the
    // normal matrix below.
    for (unsigned c = 0; c < 4; ++c)
        attribute(kAttrInstanceModel + c, 4, offsetof(MeshInstance, model) + c * sizeof(Vec4));
    attribute(kAttrInstanceColor, 4, offsetof(MeshInstance, color));
    for (unsigned c = 0; c < 3; ++c)
        attribute(kAttrInstanceNormal + c, 3,
                  offsetof(MeshInstance, normal) + c * 3 * sizeof(float));
    // The integer form of the pointer call hands over the packed bits unchanged. The plain form
    // would turn them into a float and spoil the list.
    glEnableVertexAttribArray(kAttrInstanceLights);
    glVertexAttribIPointer(kAttrInstanceLights, 1, GL_UNSIGNED_INT, stride,
                           reinterpret_cast<const void*>(base + offsetof(MeshInstance, lights)));
    glVertexAttribDivisor(kAttrInstanceLights, 1);
}

void SceneRenderer::drawBatch(const Batch& b, FrameStats& stats) {
    const MeshProgram* p = frameMesh_[b.localLights];
    if (!p) return;
    p->program.use();
    const Material& m = *b.material;
    const GpuResources::GpuMesh& mesh = resources_.mesh(*b.mesh);
    setBlend(m.shader);
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glUniform1i(p->lit, m.shader == ShaderKind::Lit ? 1 : 0);
    glUniform1i(p->additive, m.shader == ShaderKind::Additive ? 1 : 0);
    glUniform4fv(p->uvTransform, 1, glm::value_ptr(uvTransform(m)));
    glBindTexture(GL_TEXTURE_2D, resources_.texture(m.mainTexture));
    bindInstances(mesh.vao, b.first);
    const std::size_t indices = indicesToDraw(mesh, b);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices), mesh.indexType, nullptr,
                            static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
    // Widened before the product, so a large batch does not overflow a 32-bit count.
    stats.triangles += static_cast<long long>(indices / 3) * b.count;
    stats.instances += static_cast<int>(b.count);
}

bool SceneRenderer::hiddenByFog(const engine::Bounds& b) const {
    // A box that reaches the camera's height may stand against the open sky, where a fogged shape
    // would show, so it is kept however far away it is. With the camera at height 2 and a fog end
    // of 100, a box 120 away is hidden if its top is at 1.5 but drawn if it is at 3.
    if (!fogHidesPast_ || b.max().y >= cameraPosition_.y) return false;
    return glm::distance(b.nearestTo(cameraPosition_), cameraPosition_) > *fogHidesPast_;
}

// One index count serves all instances of a draw, so the largest wins: needs of 300, 900 and 600
// indices draw 900 for each. If a single instance is turned or scaled, the whole batch draws all
// its indices.
std::size_t SceneRenderer::indicesToDraw(const GpuResources::GpuMesh& mesh, const Batch& b) const {
    const auto all = static_cast<std::size_t>(mesh.indexCount);
    if (!fogHidesPast_ || !mesh.fog.letsAnyGo()) return all;
    std::size_t most = 0;
    for (std::uint32_t i = b.first; i < b.first + b.count; ++i) {
        const Mat4& model = instances_[i].model;
        if (!justMoved(model)) return all;
        // Takes the camera into the mesh's own space. For a model that is only moved, subtracting
        // its position is enough: a camera at x = 50 and a mesh at x = 30 give 20.
        const Vec3 camera = cameraPosition_ - Vec3(model[3]);
        most = std::max(most, mesh.fog.drawCount(all, camera, *fogHidesPast_));
    }
    return most;
}

void SceneRenderer::drawShadows(FrameStats& stats) {
    if (shadowCount_ == 0) return;
    const GpuResources::GpuMesh& mesh = resources_.mesh(shadowQuad_);
    shadowProgram_.use();
    glUniformMatrix4fv(shadowProgram_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection_));
    glUniform3fv(shadowProgram_.uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition_));
    setBlend(ShaderKind::Transparent);
    glDisable(GL_CULL_FACE);
    // Lying on the ground: pulled toward the camera in depth so the ground never shows through.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kShadowDepthPull, kShadowDepthPull);
    bindInstances(mesh.vao, shadowFirst_);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                            static_cast<GLsizei>(shadowCount_));
    // Left on, the offset would also pull the blended meshes and particles that follow toward the
    // camera.
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(mesh.indexCount / 3) * shadowCount_;
    stats.instances += static_cast<int>(shadowCount_);
}

void SceneRenderer::drawParticles(const engine::RenderSettings& settings, FrameStats& stats) {
    if (particleDraws_.empty()) return;
    const GpuResources::GpuMesh& mesh = resources_.mesh(particleQuad_);
    particleProgram_.use();
    // The camera's right and up axes in the world, from which the shader can spread the cards.
    const glm::mat3& turn = cameraTurn_;
    glUniformMatrix4fv(particleProgram_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection_));
    glUniform3fv(particleProgram_.uniform("uCameraRight"), 1, glm::value_ptr(turn[0]));
    glUniform3fv(particleProgram_.uniform("uCameraUp"), 1, glm::value_ptr(turn[1]));
    glUniform3fv(particleProgram_.uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition_));
    setFog(particleProgram_, settings);
    glDisable(GL_CULL_FACE);
    // This buffer has to stay bound through the loop below, since glVertexAttribPointer takes its
    // data from whichever one is bound.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particles_.size() * sizeof(ParticleInstance)),
                 particles_.data(), GL_STREAM_DRAW);
    glBindVertexArray(mesh.vao);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    // One draw per system, even where materials match, as mode and stretch are uniforms and the
    // order from far to near has to hold.
    for (const ParticleDraw& d : particleDraws_) {
        const Material& m = *d.material;
        // Every kind other than additive is blended as transparent here, so particles never write
        // depth.
        setBlend(m.shader == ShaderKind::Additive ? ShaderKind::Additive : ShaderKind::Transparent);
        glUniform1i(particleProgram_.uniform("uAdditive"),
                    m.shader == ShaderKind::Additive ? 1 : 0);
        glUniform1i(particleProgram_.uniform("uHasTexture"), m.mainTexture ? 1 : 0);
        glUniform1i(particleProgram_.uniform("uMode"), d.mode);
        glUniform1f(particleProgram_.uniform("uLengthScale"), d.lengthScale);
        glUniform1f(particleProgram_.uniform("uVelocityScale"), d.velocityScale);
        glBindTexture(GL_TEXTURE_2D, resources_.texture(m.mainTexture));
        const std::size_t base = d.first * sizeof(ParticleInstance);
        // The locations of the mesh instances are used again with other contents: position and
        // size, colour, velocity and roll. This follows the names bound in init(). The offsets 0,
        // 16 and 32 need ParticleInstance to stay three Vec4 in this order.
        const unsigned locations[3] = {kAttrInstanceModel, kAttrInstanceColor, kAttrInstanceNormal};
        for (unsigned k = 0; k < 3; ++k) {
            glEnableVertexAttribArray(locations[k]);
            glVertexAttribPointer(locations[k], 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + k * sizeof(Vec4)));
            glVertexAttribDivisor(locations[k], 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                                static_cast<GLsizei>(d.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(mesh.indexCount / 3) * d.count;
        stats.instances += static_cast<int>(d.count);
    }
}

}  // namespace backend
