// The screens of a run drawn for real (SDL's offscreen driver) and checked for their key
// elements where the game's own layout puts them: the start screen, a race with marked traffic,
// and the crash screen. Colour ranges over whole elements, not exact bytes.
#include <gtest/gtest.h>

#include <string>

#include "BinaryRun.h"
#include "content/SceneList.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"

namespace {

using engine::Vec3;
using test::Picture;

constexpr int kWidth = 360;
constexpr int kHeight = 640;

// Where the named elements of the gameplay scene are on a kWidth × kHeight screen, from the
// top left like the pictures; shown or hidden, as the scene lays them all out.
class ScreenLayout {
public:
    ScreenLayout() : engine_(config(dir_)) {
        content::registerScenes(engine_.scenes());
        engine_.system<engine::UiSystem>().setScreenSize({kWidth, kHeight});
        engine_.scenes().load(0);
        engine_.applySceneRequests();
        for (int i = 0; i < 10 && !UiManager::instance; ++i) engine_.runFrame(1.0 / 60.0);
        engine_.runFrame(1.0 / 60.0);
    }
    engine::Rect rect(const std::string& name) const {
        for (const auto& o : engine_.objects())
            if (o->name == name && !o->isDestroyed())
                if (const auto* r = o->getComponent<engine::RectTransform>()) {
                    const engine::Rect s = r->screenRect();
                    return {{s.min.x, kHeight - s.max.y}, {s.max.x, kHeight - s.min.y}};
                }
        ADD_FAILURE() << "no element " << name;
        return {};
    }

private:
    static engine::Engine::Config config(const test::TempDir& dir) {
        engine::Engine::Config c;
        c.dataDir = dir.path().string();
        return c;
    }
    test::TempDir dir_;  // made before the engine, which keeps its preferences there
    engine::Engine engine_;
};

// Share of the pixels inside `r` that pass.
template <class Test>
float share(const Picture& p, const engine::Rect& r, Test pass) {
    int hits = 0, all = 0;
    for (int y = std::max(0, int(r.min.y)); y < std::min(p.height, int(r.max.y)); ++y)
        for (int x = std::max(0, int(r.min.x)); x < std::min(p.width, int(r.max.x)); ++x, ++all)
            hits += pass(p.pixel(x, y));
    return all ? float(hits) / float(all) : 0.0f;
}

bool yellow(const Vec3& c) {
    return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f;
}
bool blue(const Vec3& c) {
    return c.b > 0.7f && c.b > c.r + 0.3f;
}
bool red(const Vec3& c) {
    return c.r > 0.85f && c.g < 0.45f && c.b < 0.45f;
}
bool green(const Vec3& c) {
    return c.g > 0.6f && c.g > c.r + 0.25f && c.g > c.b + 0.2f;
}
bool slate(const Vec3& c) {
    return c.b > c.r + 0.1f && c.b < 0.6f;
}
// The mark over a car to ram: a mid green, bluer than any car's paint.
bool hitMark(const Vec3& c) {
    return c.r < 0.5f && c.g > 0.7f && c.b > 0.35f && c.b < 0.6f;
}

TEST(ScreensEndToEnd, StartRaceAndCrashScreensShowTheirKeyElements) {
    test::TempDir dir;
    const auto script = dir.path() / "input.txt";
    // The start at 1 s of real time; the car then waits by the left lane for a forbidden car.
    std::ofstream(script) << "1.0 tap StartButton\n";
    const auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    const test::Outcome run = test::runBinary(
        {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--seed", "1",
         "--data-dir", (dir.path() / "data").string(), "--script", script.string(), "--screenshot",
         "0.75:" + shot("start.png"), "--screenshot", "6.2:" + shot("race.png"), "--screenshot",
         "25:" + shot("crash.png")},
        test::kOffscreen);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture start = Picture::load(shot("start.png"));
    const Picture race = Picture::load(shot("race.png"));
    const Picture crash = Picture::load(shot("crash.png"));
    for (const Picture* p : {&start, &race, &crash}) {
        ASSERT_EQ(p->width, kWidth);
        ASSERT_EQ(p->height, kHeight);
    }
    const ScreenLayout at;
    const engine::Rect startButton = at.rect("StartButton");

    EXPECT_GT(share(start, startButton, yellow), 0.5f);
    EXPECT_GT(share(start, at.rect("SkipLevelButton"), blue), 0.5f);

    EXPECT_LT(share(race, startButton, yellow), 0.1f) << "the start screen has gone";
    EXPECT_GT(share(race, at.rect("Score"), slate), 0.4f) << "the score board";
    const engine::Rect road{{0, kHeight * 0.35f}, {float(kWidth), float(kHeight)}};
    EXPECT_GT(share(race, road, hitMark) * (road.max.x * (road.max.y - road.min.y)), 40.0f)
        << "a car to ram, marked";

    EXPECT_GT(share(crash, at.rect("CrashedImg"), red), 0.3f);
    EXPECT_GT(share(crash, at.rect("RetryButton"), green), 0.5f);
    EXPECT_GT(share(crash, at.rect("HomeButton"), blue), 0.5f);
    // The statistics: this run's rating and the average, both faces.
    EXPECT_GT(share(crash, at.rect("PlayerCurrentTexture"), yellow), 0.3f);
    EXPECT_GT(share(crash, at.rect("GameStatusTexture"), yellow), 0.3f);
}

}  // namespace
