#pragma once
// The game's own gameplay scene on the headless engine at a chosen screen size, with where its
// interface elements and its 3D objects land on that screen, in screen pixels (origin at the
// lower left, like the interface's).
#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

#include "TempDir.h"
#include "content/SceneList.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/Strings.h"

namespace test {

inline const engine::Vec2 kScreenSizes[] = {{540, 960}, {1080, 2340}, {2048, 1536}, {1280, 720}};

class GameScreen {
    TempDir dir_;  // made before the engine, which keeps its preferences there

public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `prepare` runs on the fresh store before the game's first scene loads.
    explicit GameScreen(engine::Vec2 screen,
                        const std::function<void(engine::Preferences&)>& prepare = {})
        : e({.seed = 3, .dataDir = dir_.path(), .physicsStep = kPhysicsStepSeconds}),
          screen_(screen) {
        content::registerScenes(e.scenes());
        e.system<engine::UiSystem>().setScreenSize(screen);
        if (prepare) prepare(e.prefs());
        e.scenes().load(0);
        e.applySceneRequests();
        seconds(1.0);
    }
    void seconds(double realSeconds) {
        for (int i = 0; i < static_cast<int>(realSeconds / kFrame + 0.5); ++i) e.runFrame(kFrame);
    }
    UiManager& ui() { return *UiManager::instance.get(); }

    engine::GameObject* find(std::string_view name) {
        for (const auto& o : e.objects())
            if (o->name == name && !o->isDestroyed()) return o.get();
        return nullptr;
    }
    // The named element's rectangle on the screen.
    engine::Rect rect(std::string_view name) {
        const engine::GameObject* o = find(name);
        const auto* r = o ? o->getComponent<engine::RectTransform>() : nullptr;
        return r ? r->screenRect() : engine::Rect{};
    }
    bool shown(std::string_view name) {
        const engine::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }

    // A world point on the screen, in pixels.
    engine::Vec2 onScreen(const engine::Vec3& world) {
        const engine::GameObject* lens = e.findWithTag(Strings::cameraTag);
        const auto* camera = lens->getComponent<engine::Camera>();
        const engine::Vec3 v = camera->worldToViewport(world, screen_.x / screen_.y);
        return {v.x * screen_.x, v.y * screen_.y};
    }
    // The screen rectangle that holds the world box.
    engine::Rect onScreen(const engine::Bounds& box) {
        engine::Rect r{engine::Vec2(std::numeric_limits<float>::max()),
                       engine::Vec2(std::numeric_limits<float>::lowest())};
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 p{corner & 1 ? box.max().x : box.min().x,
                                 corner & 2 ? box.max().y : box.min().y,
                                 corner & 4 ? box.max().z : box.min().z};
            const engine::Vec2 s = onScreen(p);
            r.min = glm::min(r.min, s);
            r.max = glm::max(r.max, s);
        }
        return r;
    }
    // The world box of every shown mesh under `root`; `skip` and what lies under it left out.
    static engine::Bounds worldBox(const engine::GameObject& root,
                                   const engine::GameObject* skip = nullptr) {
        engine::Vec3 lo(std::numeric_limits<float>::max());
        engine::Vec3 hi(std::numeric_limits<float>::lowest());
        std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& o) {
            if (&o == skip || !o.activeInHierarchy()) return;
            if (const auto* mesh = o.getComponent<engine::MeshRenderer>()) {
                const engine::Bounds b = mesh->bounds();
                lo = glm::min(lo, b.min());
                hi = glm::max(hi, b.max());
            }
            for (const engine::Transform* ch : o.transform().children()) visit(ch->gameObject());
        };
        visit(root);
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    engine::GameObject& playerCar() { return *PlayerController::instance->body(); }

    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    engine::Engine e;

private:
    engine::Vec2 screen_;
};

}  // namespace test
