// The game's own scenes and templates: the boot sequence, the roster, the levels, the roads.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/SceneList.h"
#include "content/scenes/SkyPanorama.h"
#include "content/scenes/Templates.h"
#include "content/scenes/UiTextures.h"
#include "content/textures/DecalTextures.h"
#include "content/textures/EmojiTextures.h"
#include "content/textures/GroundTextures.h"
#include "effects/CameraShake.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rendering.h"
#include "flow/UiManager.h"
#include "race/CarType.h"
#include "race/FeverModeValues.h"
#include "race/LevelManager.h"
#include "race/Links.h"
#include "race/LoadFirst.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/RoadsController.h"
#include "race/Strings.h"

namespace {

// Simulated seconds a frame, so run(60) plays one second however long it really takes.
constexpr double kFrame = 1.0 / 60.0;

// An engine with the game's scenes and no window. Scenes are registered in the constructor, so
// boot() can load scene 0 by index; a fixed seed gives each run the same random start.
struct Game {
    engine::Engine e{{.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds}};
    Game() { content::registerScenes(e.scenes()); }
    void boot(int frames) {
        e.scenes().load(0);
        // load() only files a request. Applying it here opens the first scene before any frame has
        // run, which is what lets boot(0) be inspected.
        e.applySceneRequests();
        run(frames);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) e.runFrame(kFrame);
    }
};

TEST(GameScenes, BootOpensTheGameplaySceneWithTheFirstRoadAndTheCarSweeps) {
    Game g;
    g.boot(5);
    // The whole list is compared, order included, so the scene that booted the game must be gone
    // by now.
    EXPECT_EQ(g.e.scenes().loadedNames(), (std::vector<std::string>{"Skidra_GamePlay", "Road_1"}));
    ASSERT_TRUE(LoadFirst::instance);
    ASSERT_TRUE(PlayerController::instance);
    engine::GameObject* car = PlayerController::instance->body();
    ASSERT_NE(car, nullptr);
    const float x0 = car->transform().position().x;
    g.run(60);
    EXPECT_GT(car->transform().position().x, x0 + 0.5f) << "the start-screen sweep moves the car";
    EXPECT_NE(g.e.findWithTag(Strings::cameraTag), nullptr);
    EXPECT_FALSE(car->getComponent<Links>()->hitOrNot) << "no marker over one's own car";
}

// The first picture is the curtain, never an empty frame, and it is still up over the gameplay
// scene's first frame, before that scene's screens have set themselves up.
TEST(GameScenes, TheCurtainIsUpFromTheFirstFrame) {
    Game g;
    g.boot(0);
    ASSERT_TRUE(LoadFirst::instance);
    // The same pointer is read again after the next frame, so the curtain has to outlive the scene
    // change in between.
    engine::GameObject* curtain = LoadFirst::instance->loading.get();
    ASSERT_NE(curtain, nullptr);
    EXPECT_TRUE(curtain->activeInHierarchy());
    g.run(1);
    ASSERT_FALSE(g.e.scenes().loadedNames().empty());
    EXPECT_EQ(g.e.scenes().loadedNames().front(), "Skidra_GamePlay");
    EXPECT_TRUE(curtain->activeInHierarchy());
}

// Nobody draws in a headless run, so its pictures are never painted.
TEST(GameScenes, AHeadlessRunPaintsNoneOfTheProceduralPictures) {
    Game g;
    // Two simulated seconds, well past the scene changes, so a picture painted during loading or
    // at the start screen would be noticed.
    g.boot(120);
    EXPECT_FALSE(content::skyPanorama()->painted());
    EXPECT_FALSE(content::asphaltTexture()->painted());
    for (const auto& emoji : content::emojiPictures()) EXPECT_FALSE(emoji->painted());
    for (const auto& decal : {content::hitMarkerTexture(), content::dontHitMarkerTexture(),
                              content::ui::switchTexture(true), content::ui::switchTexture(false)})
        EXPECT_FALSE(decal->painted()) << decal->name;
}

TEST(GameScenes, TheRosterRisesInClassAndEveryVehicleCarriesItsRig) {
    Game g;
    const auto& roster = content::vehicleRoster();
    ASSERT_GE(roster.size(), 8u);
    int lastClass = 0;
    for (const engine::ObjectTemplate& t : roster) {
        SCOPED_TRACE(t.name);
        engine::GameObject& v = g.e.instantiate(t);
        const auto* type = v.getComponent<CarType>();
        ASSERT_NE(type, nullptr);
        // Strictly greater: two vehicles may not share a class, and the first must be above 0.
        EXPECT_GT(type->carType, lastClass);
        lastClass = type->carType;
        const auto* links = v.getComponent<Links>();
        ASSERT_NE(links, nullptr);
        ASSERT_TRUE(links->actualBody);
        EXPECT_NE(links->actualBody->getComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_TRUE(links->originalTexture && links->nonHittableCarTexture);
        EXPECT_TRUE(links->hitOrNot) << "traffic carries the marker";
        ASSERT_TRUE(links->spawnpoint);
        EXPECT_GT(links->spawnpoint->transform().position().y, 1.0f)
            << "the emoji holder sits above the roof";
        std::vector<engine::MeshRenderer*> renderers;
        v.getComponentsInChildren(renderers);
        // The box starts from the first renderer's bounds rather than from an empty box, which
        // would pull the origin into the union. front() needs at least one renderer.
        engine::Bounds all = renderers.front()->bounds();
        for (auto* r : renderers)
            all = engine::Bounds::fromMinMax(glm::min(all.min(), r->bounds().min()),
                                             glm::max(all.max(), r->bounds().max()));
        EXPECT_GT(all.size().x, 1.5f);
        EXPECT_GT(all.size().z, 3.0f) << "a body of world size, inside a root scaled 40 times";
        EXPECT_FLOAT_EQ(v.transform().localScale.x, 40.0f);
    }
}

TEST(GameScenes, LevelsRoadsAndTheFinishLineAreConfigured) {
    Game g;
    const std::vector<LevelConfig> levels = content::levelConfigs();
    // One level for each road scene; the road test below relies on this when it picks a road by
    // its level number.
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(content::kRoadSceneCount));
    for (const LevelConfig& l : levels) EXPECT_FALSE(l.Opponents().empty());
    EXPECT_FALSE(content::allOpponents().empty());
    EXPECT_GT(content::kSecondSegmentLength, 180.0f);
    for (const float length : {content::kFirstSegmentLength, content::kSecondSegmentLength}) {
        engine::GameObject& seg = g.e.instantiate(content::roadSegmentTemplate(length));
        const auto* volume = seg.getComponentInChildren<engine::BoxCollider>(true);
        ASSERT_NE(volume, nullptr);
        // Measured on the instantiated object, so any scale above the collider is included in the
        // length.
        EXPECT_NEAR(volume->bounds().size().z, length, 1e-3f);
    }
    engine::GameObject& finish = g.e.instantiate(content::finishLineTemplate());
    std::vector<engine::BoxCollider*> volumes;
    finish.getComponentsInChildren(volumes, true);
    bool tagged = false;
    // Both conditions must hold for the same collider: a trigger without the tag and a tagged
    // solid box do not add up to a finish line.
    for (auto* v : volumes) tagged |= v->isTrigger && v->gameObject().tag == Strings::FINISH_TAG;
    EXPECT_TRUE(tagged);
}

// The class each template carries, as the traffic and the player's car read it.
int classOf(engine::Engine& e, const engine::ObjectTemplate& t) {
    const CarType* type = e.instantiate(t).getComponent<CarType>();
    return type ? type->carType : 0;
}

// A player who buys each vehicle when the game first offers it drives vehicle n / cadence on
// level n: the unlock bonus of the level before tops the score up to the next price, whatever
// the prices are, and a few levels' hits never reach one. Every configured level leaves that
// player a fair share of cars to ram and some to dodge, and one who skipped a purchase still cars
// to ram.
TEST(GameScenes, EveryLevelLeavesCarsToRamForAPlayerWhoBuysAsOffered) {
    Game g;
    std::map<std::string, int> trafficClass;
    for (const engine::ObjectTemplate& t : content::vehicleRoster())
        trafficClass[t.name] = classOf(g.e, t);
    std::vector<int> ownClass;
    for (const engine::ObjectTemplate& t : content::playerRoster())
        ownClass.push_back(classOf(g.e, t));
    const auto rammable = [&](const LevelConfig& level, int vehicle) {
        int n = 0;
        for (const engine::ObjectTemplate& t : level.Opponents())
            n += trafficClass.at(t.name) <= ownClass[static_cast<std::size_t>(vehicle)];
        return static_cast<double>(n) / static_cast<double>(level.Opponents().size());
    };
    const std::vector<LevelConfig> levels = content::levelConfigs();
    const int top = static_cast<int>(ownClass.size()) - 1;
    for (int n = 0; n < static_cast<int>(levels.size()); ++n) {
        SCOPED_TRACE("shown level " + std::to_string(n + 1));
        const LevelConfig& level = levels[static_cast<std::size_t>(n)];
        const int bought = std::min(n / UiManager::kUnlockVehAtLevel, top);
        EXPECT_GE(rammable(level, bought), 0.35);
        EXPECT_LT(rammable(level, bought), 1.0);
        EXPECT_GT(rammable(level, std::max(bought - 1, 0)), 0.0);
    }
}

// Brightness of the sky high over the road ahead.
float skyOverhead(const engine::Texture& sky) {
    return glm::length(engine::Vec3(sky.pixel(sky.width / 2, sky.height / 8)));
}

// The segments leapfrog: the far end of the road is nearest just before one of them leaps,
// one segment's length (less a step) ahead. The camera comes nearest to it leaning in, with
// a hit's jitter on top. The fog must be whole before that, or the road's end shows.
float farEndNearest() {
    const RoadsController& roads = *RoadsController::instance;
    const float shortest =
        std::min(roads.firstRoadBounds.size().z, roads.secondRoadBounds.size().z);
    const CameraShake& camera = *CameraShake::instance;
    // The larger of the camera's present z and its target z, so the result holds whether it is
    // still leaning in or already there.
    const float cameraAhead = std::max(camera.transform().position().z, camera.targetZvalue) +
                              CameraShake::kJitterPerAmount * CameraShake::kHitShakeAmount;
    const float step = distancePerStep(roads.actualCurrSpeed, kPhysicsStepSeconds);
    return shortest - step - cameraAhead;
}

TEST(GameScenes, EveryRoadSceneDressesBothSegmentsInItsOwnLook) {
    // Places at night, in ash or in space: no midday sky over them.
    const std::set<int> dark{5, 15, 16, 19};
    std::set<std::tuple<float, float, float>> fogs;
    // Told apart by address, so the count at the end needs every sky to stay alive after its Game
    // is gone; a freed address could be handed out again.
    std::set<const engine::Texture*> skies;
    for (int road = 0; road < content::kRoadSceneCount; ++road) {
        SCOPED_TRACE(road);
        Game g;
        // Has to come before boot, because the stored level decides which road is opened. Numbers
        // here start at 0 and scene names at 1: road 5, one of the dark ones, is "Road_6".
        g.e.prefs().setInt(Strings::LEVELNUMBER_KEY, road);  // one configured level per road
        g.boot(30);
        const std::string name = "Road_" + std::to_string(road + 1);
        ASSERT_EQ(g.e.scenes().loadedNames(), (std::vector<std::string>{"Skidra_GamePlay", name}));
        for (const auto& seg : {RoadsController::firstRoad, RoadsController::secondRoad}) {
            ASSERT_TRUE(seg);
            std::vector<engine::MeshRenderer*> renderers;
            seg->getComponentsInChildren(renderers);
            EXPECT_GE(renderers.size(), 3u) << "surface and scenery ride with the segment";
        }
        const engine::RenderSettings& look = g.e.system<engine::Rendering>().settings;
        fogs.insert({look.fogColor.r, look.fogColor.g, look.fogColor.b});
        // Linear fog is complete at fogEnd, which is what makes the distance comparison below
        // meaningful.
        ASSERT_TRUE(look.fog && look.fogMode == engine::FogMode::Linear);
        EXPECT_LT(look.fogEnd, farEndNearest()) << "the far end of the road shows";

        ASSERT_TRUE(look.skybox && look.skybox->mainTexture);
        skies.insert(look.skybox->mainTexture.get());
        // Works both ways: a bright sky on a road in the dark set fails, and so does a dark sky on
        // a road outside it.
        EXPECT_EQ(skyOverhead(*look.skybox->mainTexture) < 0.3f, dark.count(road) == 1);
        // The normal look is the place's: the sun keeps the colour the place gave it.
        ASSERT_TRUE(FeverModeValues::instance && PlayerController::instance->directionLight);
        EXPECT_EQ(PlayerController::instance->directionLight->color,
                  FeverModeValues::instance->values[0].directionLightColor);
    }
    // A set drops duplicates, so two roads with the same fog colour would leave it one short.
    EXPECT_EQ(fogs.size(), static_cast<std::size_t>(content::kRoadSceneCount))
        << "twenty places, twenty looks";
    EXPECT_EQ(skies.size(), static_cast<std::size_t>(content::kRoadSceneCount));
}

}  // namespace
