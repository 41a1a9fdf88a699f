// The road: segment templates, the finish line, and the twenty road scenes whose kits dress the
// segments (their surface in the place's style, the ground and the props).
#include <map>

#include "content/meshes/FinishArch.h"
#include "content/meshes/RoadLayout.h"
#include "content/meshes/SceneryKitCatalogue.h"
#include "content/scenes/FeverLook.h"
#include "content/scenes/RoadLooks.h"
#include "content/scenes/RoadScenes.h"
#include "content/scenes/Templates.h"
#include "content/textures/EmojiTextures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "race/FeverModeValues.h"
#include "race/RoadScenery.h"
#include "race/Strings.h"

namespace content {

namespace {

// The segment's collision volume: the road's width, a slab under the asphalt, its whole length.
constexpr float kVolumeWidth = 2 * kAsphaltHalfWidth;
constexpr float kVolumeDepth = 1.0f;
// The finish line's trigger: across the road, tall enough for every vehicle, thin along z.
const engine::Vec3 kFinishVolumeSize{2 * kAsphaltHalfWidth, 6.0f, 1.0f};
// The finish line is turned a quarter when it is placed; the arch inside turns it back.
constexpr float kArchTurn = 90.0f;

// Under the race camera's eye, 2.4 m up (GameplayScene).
constexpr float kLowUnderTheCamera = 2.0f;

std::shared_ptr<engine::Material> materialFor(const MeshLayer& layer) {
    const engine::ShaderKind kind = layer.shading == LayerShading::Glow ? engine::ShaderKind::Unlit
                                    : layer.shading == LayerShading::Translucent
                                        ? engine::ShaderKind::Transparent
                                        : engine::ShaderKind::Lit;
    return std::make_shared<engine::Material>(kind, engine::Vec4(1.0f), layer.texture, layer.name);
}

// One shared material per layer: every copy of a kit draws with the same few materials.
struct DrawnLayer {
    std::shared_ptr<const engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    std::string name;
};

std::vector<MeshLayer> kitMeshes(int road, float length) {
    std::vector<MeshLayer> layers = buildRoadSegment(road, length);
    for (MeshLayer& l : buildRoadScenery(road, length).layers) layers.push_back(std::move(l));
    return layers;
}

const std::vector<DrawnLayer>& kitLayers(int road, float length) {
    static std::map<std::pair<int, float>, std::vector<DrawnLayer>> kits;
    auto [it, fresh] = kits.try_emplace({road, length});
    if (fresh) {
        const std::vector<MeshLayer> layers = kitMeshes(road, length);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // Nothing reads a kit's lists back but the renderer, which may let them go after
            // its upload: a kit is made again should another renderer ask.
            auto mesh = std::make_shared<engine::Mesh>(*layers[i].mesh);
            mesh->remakeWith([road, length, i] { return *kitMeshes(road, length)[i].mesh; });
            // The race camera looks down on the kit: its low ground, fences and marks fade
            // into the fog under the horizon (a blended layer keeps the order of its overlaps).
            if (layers[i].shading != LayerShading::Translucent)
                mesh->fogLowTop = kLowUnderTheCamera;
            it->second.push_back({mesh, materialFor(layers[i]), layers[i].name});
        }
    }
    return it->second;
}

// Painted once per place, on its first visit.
std::shared_ptr<const engine::Texture> placeSky(int road, const SkyLook& look) {
    static std::map<int, std::shared_ptr<const engine::Texture>> skies;
    auto [it, fresh] = skies.try_emplace(road);
    if (fresh) it->second = skyPanorama(look);
    return it->second;
}

engine::ObjectTemplate kitTemplate(int road, float length) {
    return {
        "road kit", [road, length](engine::Engine& e) -> engine::GameObject& {
            engine::GameObject& kit = e.createObject("Scenery");
            for (const DrawnLayer& l : kitLayers(road, length))
                e.createObject(l.name, &kit).addComponent<engine::MeshRenderer>(l.mesh, l.material);
            return kit;
        }};
}

}  // namespace

engine::ObjectTemplate roadSegmentTemplate(float length) {
    return {"road segment", [length](engine::Engine& e) -> engine::GameObject& {
                engine::GameObject& segment = e.createObject("RoadSegment");
                auto& volume = segment.addComponent<engine::BoxCollider>();
                volume.center = {0.0f, kRoadSurfaceY - kVolumeDepth / 2, length / 2};
                volume.size = {kVolumeWidth, kVolumeDepth, length};
                return segment;
            }};
}

const engine::ObjectTemplate& finishLineTemplate() {
    static const engine::ObjectTemplate finish{
        "finish line", [](engine::Engine& e) -> engine::GameObject& {
            static const FinishArchModel arch = buildFinishArch();
            static const auto postsLook =
                std::make_shared<engine::Material>(engine::ShaderKind::Lit);
            static const auto bannerLook = [] {
                auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit,
                                                            engine::Vec4(1), arch.bannerTexture);
                m->doubleSided = true;
                return m;
            }();
            static const auto lineLook = std::make_shared<engine::Material>(
                engine::ShaderKind::Lit, engine::Vec4(1), arch.lineTexture);
            engine::GameObject& root = e.createObject("Finish");
            engine::GameObject& model = e.createObject("Arch", &root);
            model.transform().setLocalEulerAngles({0, kArchTurn, 0});
            e.createObject("Posts", &model)
                .addComponent<engine::MeshRenderer>(arch.posts, postsLook);
            e.createObject("Banner", &model)
                .addComponent<engine::MeshRenderer>(arch.banner, bannerLook);
            e.createObject("Line", &model).addComponent<engine::MeshRenderer>(arch.line, lineLook);
            engine::GameObject& point = e.createObject("FinishPoint", &model);
            point.tag = Strings::FINISH_TAG;
            auto& trigger = point.addComponent<engine::BoxCollider>();
            trigger.center = {0.0f, kRoadSurfaceY + kFinishVolumeSize.y / 2, 0.0f};
            trigger.size = kFinishVolumeSize;
            trigger.isTrigger = true;
            return root;
        }};
    return finish;
}

void buildRoadScene(engine::Engine& e, int roadIndex) {
    const int road = roadIndex + 1;
    const SceneryKit kit = roadSceneryLook(road);
    auto& scenery = e.createObject(kit.name).addComponent<RoadScenery>();
    scenery.firstSegmentKit = kitTemplate(road, kFirstSegmentLength);
    scenery.secondSegmentKit = kitTemplate(road, kSecondSegmentLength);
    scenery.fogColor = kit.fogColor;
    scenery.fogStart = kit.fogStart;
    scenery.fogEnd = kit.fogEnd;
    const RoadLook look = roadLook(road, kit.fogColor);
    scenery.sky = placeSky(road, look.sky);
    scenery.sunColor = look.sun;
    scenery.sunIntensity = look.sunIntensity;
    scenery.ambientColor = look.ambient;
    // The fever levels build on this place's normal look, one level per emoji picture.
    e.createObject("FeverLookTable").addComponent<FeverModeValues>().values =
        feverLooks(emojiPictures().size(), look.sun);
}

}  // namespace content
