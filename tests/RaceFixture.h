#pragma once
// The gameplay scene on the headless engine for the race's tests: the boot scene, the game's
// own gameplay scene built with small test templates (plain boxes for roads and cars), and
// twenty road scenes that each hold one marker object named after the scene.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "TempDir.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "content/scenes/FeverLook.h"
#include "content/scenes/GameOptions.h"
#include "content/scenes/GameplayScene.h"
#include "effects/EmojiManager.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "flow/HelpManager.h"
#include "flow/UiManager.h"
#include "race/CarSteering.h"
#include "race/CarType.h"
#include "race/FeverModeValues.h"
#include "race/FinishLine.h"
#include "race/GameManager.h"
#include "race/LevelManager.h"
#include "race/Links.h"
#include "race/LoadFirst.h"
#include "race/LoadRoadScene.h"
#include "race/OpponentController.h"
#include "race/PauseController.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/PlayerHitCounter.h"
#include "race/RoadsController.h"
#include "race/RollOn.h"
#include "race/ScoreManager.h"
#include "race/Touchpad.h"
#include "race/UpgradeLevel.h"
#include "race/Vehicle.h"

namespace test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr float kFirstRoadLength = 200.0f;
inline constexpr float kSecondRoadLength = 240.0f;

// A segment: a root with a box volume of the given length starting at its origin.
inline engine::ObjectTemplate roadTemplate(float length) {
    return {"road", [length](engine::Engine& e) -> engine::GameObject& {
                engine::GameObject& o = e.createObject("Road");
                auto& box = o.addComponent<engine::BoxCollider>();
                box.center = {0, 0, length / 2};
                box.size = {11, 0.2f, length};
                return o;
            }};
}

// A vehicle of class `type`, its root scaled like the game's templates.
inline engine::ObjectTemplate carTemplate(int type) {
    return {"car" + std::to_string(type), [type](engine::Engine& e) -> engine::GameObject& {
                engine::GameObject& o = e.createObject("Car" + std::to_string(type));
                o.transform().localScale = engine::Vec3(40.0f);
                o.addComponent<CarType>().carType = type;
                engine::GameObject& spawn = e.createObject("spawn", &o);
                spawn.transform().localPosition = {0, 0.05f, 0};
                o.addComponent<Links>().spawnpoint = &spawn;
                return o;
            }};
}

// Traffic of class `type`: like carTemplate, with a 2 × 1.5 × 4 body drawn by its own renderer,
// a marker, a trigger volume and the wreck behaviour, riding 0.4 above the road like the game's.
inline engine::ObjectTemplate trafficTemplate(int type) {
    return {"traffic" + std::to_string(type), [type](engine::Engine& e) -> engine::GameObject& {
                static const auto mesh = [] {
                    auto m = std::make_shared<engine::Mesh>();
                    m->vertices = {{{-1, 0, -2}}, {{1, 1.5f, 2}}, {{1, 0, 2}}};
                    m->indices = {0, 1, 2};
                    m->recalculateBounds();
                    return m;
                }();
                engine::GameObject& o = e.createObject("Traffic" + std::to_string(type));
                o.transform().localScale = engine::Vec3(40.0f);
                o.addComponent<CarType>().carType = type;
                engine::GameObject& model = e.createObject("Model", &o);
                model.transform().localScale = engine::Vec3(1.0f / 40.0f);
                model.transform().localPosition = {0, -0.4f / 40.0f, 0};
                engine::GameObject& body = e.createObject("Body", &model);
                body.addComponent<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
                auto& marker = e.createObject("HitOrNot", &model)
                                   .addComponent<engine::MeshRenderer>(
                                       mesh, std::make_shared<engine::Material>());
                engine::GameObject& shadow = e.createObject("Shadow", &o);
                auto& links = o.addComponent<Links>();
                links.actualBody = &body;
                links.hitOrNot = &marker;
                links.originalTexture = std::make_shared<engine::Texture>(1, 1, "paint");
                links.nonHittableCarTexture =
                    std::make_shared<engine::Texture>(1, 1, "forbidden paint");
                auto& volume = o.addComponent<engine::BoxCollider>();
                volume.center = {0, 0.35f / 40.0f, 0};
                volume.size = engine::Vec3(2, 1.5f, 4) / 40.0f;
                auto& roll = o.addComponent<RollOn>();
                roll.body = &model;
                roll.shadow = &shadow;
                roll.explosion = {"blast", [](engine::Engine& en) -> engine::GameObject& {
                                      return en.createObject("Blast");
                                  }};
                roll.crashBoxesPrefab = {"boxes", [](engine::Engine& en) -> engine::GameObject& {
                                             engine::GameObject& b = en.createObject("Boxes");
                                             b.addComponent<engine::Rigidbody>().mass = 125.0f;
                                             return b;
                                         }};
                return o;
            }};
}

struct RaceOptions {
    int configuredLevels = 5;
    int rosterSize = 3;
    int poolSize = 0;                  // opponent cars; none by default
    std::vector<int> trafficTypes{1};  // the classes of every configured level's traffic
    int emojiCount = 6;
    std::filesystem::path dataDir{};  // none: a fresh folder of the fixture's own
    bool queueTraffic = false;        // the queue traffic beside the lane traffic
    unsigned seed = 7;                // of the engine's random numbers
};

class RaceFixture {
public:
    explicit RaceFixture(RaceOptions options = {}) : options_(options) {
        engine::Engine::Config config;
        config.seed = options.seed;
        config.dataDir = options.dataDir.empty() ? dir.path() : options.dataDir;
        config.physicsStep = kPhysicsStepSeconds;
        engine_ = std::make_unique<engine::Engine>(config);
        loop_ =
            std::make_unique<backend::GameLoop>(*engine_, headless_, backend::GameLoop::Options{});
        engine::SceneManager& scenes = engine_->scenes();
        scenes.add("Boot", [](engine::Engine& e) {
            engine::GameObject& boot = e.createObject("Boot");
            engine::GameObject& loading = e.createObject("Loading", &boot);
            loading.setActive(false);
            boot.addComponent<LoadFirst>().loading = &loading;
        });
        scenes.add(LoadFirst::kGameplayScene, [this](engine::Engine& e) { buildGameplay(e); });
        for (int i = 1; i <= LevelConfig::kRoadCount; ++i) {
            const std::string name = "Road_" + std::to_string(i);
            // Like the game's roads, each brings the fever look table that builds on its look.
            scenes.add(name, [this, name](engine::Engine& e) {
                e.createObject(name);
                e.createObject("FeverLookTable").addComponent<FeverModeValues>().values =
                    content::feverLooks(static_cast<std::size_t>(options_.emojiCount),
                                        engine::Vec4(1.0f));
            });
        }
    }

    engine::Engine& e() { return *engine_; }
    engine::Preferences& prefs() { return engine_->prefs(); }

    // Boots from scene 0 and runs frames until the road scene has had time to arrive.
    void boot(int frames = 4) {
        engine_->scenes().load(0);
        engine_->applySceneRequests();
        run(frames);
    }
    // Starts at the gameplay scene directly (no boot component).
    void startGameplay(int frames = 4) {
        engine_->scenes().load(LoadFirst::kGameplayScene);
        engine_->applySceneRequests();
        run(frames);
    }
    // Frames of the game's own turn of the loop, headless on the fixed frame clock.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) loop_->turn();
    }
    backend::GameLoop& loop() { return *loop_; }
    void runSeconds(double realSeconds) { run(static_cast<int>(realSeconds / kFrame + 0.5)); }

    // Road scenes loaded now, in load order.
    std::vector<std::string> roadScenes() const {
        std::vector<std::string> out;
        for (const std::string& n : engine_->scenes().loadedNames())
            if (n.rfind("Road_", 0) == 0) out.push_back(n);
        return out;
    }

    PlayerController& player() { return *PlayerController::instance.get(); }
    engine::GameObject& car() { return *player().body(); }
    // Starts the race the way the start control does.
    void startRace() { UiManager::instance->startButtonPressed(); }

    TempDir dir;
    engine::Ref<engine::RectTransform> indicator;
    engine::Ref<engine::GameObject> finishObject;

private:
    // The game's own wiring, with the test templates.
    void buildGameplay(engine::Engine& e) {
        content::GameplayTemplates templates;
        for (int i = 0; i < options_.rosterSize; ++i)
            templates.playerRoster.push_back(carTemplate(i + 1));
        templates.firstRoad = roadTemplate(kFirstRoadLength);
        templates.secondRoad = roadTemplate(kSecondRoadLength);
        templates.finishLine = {"finish", [](engine::Engine& en) -> engine::GameObject& {
                                    engine::GameObject& f = en.createObject("Finish");
                                    f.addComponent<engine::BoxCollider>().isTrigger = true;
                                    return f;
                                }};
        templates.emojiHolder = {"holder", [](engine::Engine& en) -> engine::GameObject& {
                                     engine::GameObject& h = en.createObject("Holder");
                                     en.createObject("EmojiTexture", &h)
                                         .addComponent<engine::MeshRenderer>(
                                             nullptr, std::make_shared<engine::Material>());
                                     return h;
                                 }};
        for (int i = 0; i < options_.configuredLevels; ++i) {
            LevelConfig c;
            c.selectedRoad = static_cast<LevelConfig::SelectRoad>(i % LevelConfig::kRoadCount);
            for (int type : options_.trafficTypes)
                c.oppnentCarTypePrefab.push_back(trafficTemplate(type));
            templates.levels.push_back(c);
        }
        templates.opponents = {trafficTemplate(1), trafficTemplate(2)};
        templates.opponentPoolSize = options_.poolSize;
        templates.bigTyres = {"big tyres", [](engine::Engine& en) -> engine::GameObject& {
                                  return en.createObject("BigTyres");
                              }};
        for (int i = 0; i < options_.emojiCount; ++i)
            templates.emojiPictures.push_back(
                std::make_shared<engine::Texture>(1, 1, "emoji" + std::to_string(i)));
        // The scene carries the queue traffic as this fixture asks; the choice outside it stays.
        const bool outside =
            std::exchange(content::gameOptions().queueTraffic, options_.queueTraffic);
        content::buildGameplayScene(e, templates);
        content::gameOptions().queueTraffic = outside;

        indicator =
            e.find("PlayerController")->getComponent<CarSteering>()->carSteeringBrickTransform;
        finishObject = e.find("FinishLine");
    }

    RaceOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    backend::Frontend headless_;
    std::unique_ptr<backend::GameLoop> loop_;
};

}  // namespace test
