#pragma once
// A small gameplay scene on the headless engine for the race's tests: the boot scene, a
// gameplay scene with the race's components on plain test templates, and twenty road scenes
// that each hold one marker object named after the scene.
#include <memory>
#include <string>

#include "TempDir.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "effects/EmojiManager.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/HelpManager.h"
#include "flow/UiManager.h"
#include "race/CarSteering.h"
#include "race/CarType.h"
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

struct RaceOptions {
    int configuredLevels = 5;
    int rosterSize = 3;
};

class RaceFixture {
public:
    explicit RaceFixture(RaceOptions options = {}) : options_(options) {
        engine::Engine::Config config;
        config.seed = 7;
        config.dataDir = dir.path();
        config.physicsStep = kPhysicsStepSeconds;
        engine_ = std::make_unique<engine::Engine>(config);
        loop_ = std::make_unique<backend::GameLoop>(*engine_, headless_, backend::GameLoop::Options{});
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
            scenes.add(name, [name](engine::Engine& e) { e.createObject(name); });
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
    void buildGameplay(engine::Engine& e) {
        engine::GameObject& managers = e.createObject("GameManager");
        managers.addComponent<GameManager>();
        managers.addComponent<PauseController>();
        auto& levels = managers.addComponent<LevelManager>();
        for (int i = 0; i < options_.configuredLevels; ++i) {
            LevelConfig c;
            c.selectedRoad = static_cast<LevelConfig::SelectRoad>(i % LevelConfig::kRoadCount);
            c.oppnentCarTypePrefab = {carTemplate(1)};
            levels.listLevelConfig.push_back(c);
        }
        levels.allOpp = {carTemplate(1), carTemplate(2)};
        managers.addComponent<LoadRoadScene>();
        managers.addComponent<UpgradeLevel>();
        managers.addComponent<PlayerHitCounter>();
        managers.addComponent<OpponentController>();
        managers.addComponent<HelpManager>();
        auto& emoji = managers.addComponent<EmojiManager>();
        emoji.emojiDisplayerDialogBox = {"holder", [](engine::Engine& en) -> engine::GameObject& {
                                             engine::GameObject& h = en.createObject("Holder");
                                             en.createObject("EmojiTexture", &h);
                                             return h;
                                         }};

        auto& roads = e.createObject("Roads").addComponent<RoadsController>();
        roads.firstRoadPrefab = roadTemplate(kFirstRoadLength);
        roads.secondRoadPrefab = roadTemplate(kSecondRoadLength);

        engine::GameObject& canvas = e.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& padObject = e.createObject("Touchpad", &canvas);
        engine::RectTransform::require(padObject).stretchToParent();
        padObject.addComponent<engine::Image>().color = engine::Vec4(0.0f);
        padObject.addComponent<Touchpad>();
        engine::GameObject& mark = e.createObject("SteeringMark", &canvas);
        indicator = &engine::RectTransform::require(mark);

        engine::GameObject& playerObject = e.createObject("PlayerController");
        engine::GameObject& record = e.createObject("Player", &playerObject);
        auto& vehicle = record.addComponent<Vehicle>();
        auto& player = playerObject.addComponent<PlayerController>();
        player.player = &vehicle;
        player.emojiManager = &emoji;
        for (int i = 0; i < options_.rosterSize; ++i) player.plrVehiclePrefab.push_back(carTemplate(i + 1));
        playerObject.addComponent<CarSteering>().carSteeringBrickTransform = indicator;

        engine::GameObject& finish = e.createObject("FinishLine");
        finish.addComponent<FinishLine>().finishPrefab = {"finish", [](engine::Engine& en) -> engine::GameObject& {
            engine::GameObject& f = en.createObject("Finish");
            f.addComponent<engine::BoxCollider>().isTrigger = true;
            return f;
        }};
        finishObject = &finish;

        auto& flow = managers.addComponent<UiManager>();
        flow.playerController = &player;
        flow.finishLine = &finish;
    }

    RaceOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    backend::Frontend headless_;
    std::unique_ptr<backend::GameLoop> loop_;
};

}  // namespace test
