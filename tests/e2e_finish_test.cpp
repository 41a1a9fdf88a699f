// The first level played to its finish line, then the level-complete screen drawn for real.
// A small player in the process drives the headless game with the steering keys, the way a
// person holds them: toward the nearest car to ram whose lane is clear of forbidden cars. Its
// keys are written down as a script, which the built binary plays again offscreen: the same
// seed and the same input give the same run, so the picture is of that run's finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "BinaryRun.h"
#include "app/RaceView.h"
#include "backend/Finger.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "backend/InputSource.h"
#include "content/SceneList.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"
#include "race/FinishLine.h"
#include "race/OpponentController.h"
#include "race/PhysicsStep.h"
#include "race/PlayerController.h"
#include "race/PlayerHitCounter.h"

namespace {

using nlohmann::json;

constexpr unsigned kSeed = 1;
constexpr double kStartAt = 1.0;  // real seconds
constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr double kGiveUpAfter = 240.0;  // game seconds
// The level-complete screen is up 1.3 s after the line, its score and control soon after.
constexpr double kShotAfterFinish = 2.5;

// Holds a steering key toward a target lane, and writes every key it presses as a script line.
class KeyPilot : public backend::InputSource {
public:
    std::string script = "1.0 tap StartButton\n";

    void feed(backend::GameLoop& loop) override {
        engine::Engine& e = loop.engine();
        const double now = e.time().realtime;
        if (!started_ && now >= kStartAt) {
            started_ = true;
            start(loop);
            return;
        }
        hold(loop, now, wanted(e));
    }

private:
    // A finger's press and release on the start control, as the script's tap does.
    void start(backend::GameLoop& loop) {
        if (const engine::GameObject* button = loop.engine().find("StartButton"))
            finger_.tap(loop, button->getComponent<engine::RectTransform>()->screenRect().center());
    }

    // -1, 0 or 1: the key to hold now.
    int wanted(engine::Engine& e) const {
        const PlayerController* p = PlayerController::instance.get();
        const UiManager* flow = UiManager::instance.get();
        const engine::GameObject* car = p ? p->body() : nullptr;
        if (!car || !flow || p->startHelp || flow->isPlayerCarCrashed ||
            flow->isPlayerReachedFinishLine)
            return 0;
        const engine::Vec3 at = car->transform().position();
        const json cars = app::raceView::opponents(e);
        // Per lane: how far ahead its nearest car is, and whether that one may be rammed.
        std::array<float, OpponentController::kLaneCount> ahead{};
        std::array<float, OpponentController::kLaneCount> forbiddenAhead{};
        std::array<bool, OpponentController::kLaneCount> rammable{};
        ahead.fill(1e9f);
        forbiddenAhead.fill(1e9f);
        for (const json& c : cars) {
            const float dz = c["z"].get<float>() - at.z;
            if (dz < -8.0f || c["hit"].get<bool>()) continue;
            const auto lane = static_cast<std::size_t>(c["track"].get<int>());
            if (!c["hittable"].get<bool>())
                forbiddenAhead[lane] = std::min(forbiddenAhead[lane], dz);
            if (dz < ahead[lane]) {
                ahead[lane] = dz;
                rammable[lane] = c["hittable"].get<bool>();
            }
        }
        const auto& laneX = OpponentController::kLaneX;
        auto safe = [&](std::size_t lane, float margin) { return forbiddenAhead[lane] > margin; };
        // A lane on the way there must be clear where the car crosses it.
        auto reachable = [&](std::size_t lane) {
            for (std::size_t l = 0; l < laneX.size(); ++l) {
                const bool between = (laneX[l] - at.x) * (laneX[l] - laneX[lane]) <= 0.0f;
                if (between && !safe(l, 14.0f)) return false;
            }
            return true;
        };
        std::size_t target = laneX.size();
        float best = 1e9f;
        for (std::size_t l = 0; l < laneX.size(); ++l)
            if (rammable[l] && ahead[l] < best && ahead[l] < forbiddenAhead[l] && reachable(l)) {
                best = ahead[l];
                target = l;
            }
        if (target == laneX.size()) {  // nothing to ram: the safest lane near by
            float room = -1.0f;
            for (std::size_t l = 0; l < laneX.size(); ++l) {
                const float r = forbiddenAhead[l] - 2.0f * std::abs(laneX[l] - at.x);
                if (reachable(l) && r > room) {
                    room = r;
                    target = l;
                }
            }
            if (target == laneX.size()) return 0;
        }
        const float dx = laneX[target] - at.x;
        const float speed = std::clamp(dx * 0.04f, -0.12f, 0.12f);
        if (p->xPos < speed - 0.01f) return 1;
        if (p->xPos > speed + 0.01f) return -1;
        return 0;
    }

    void hold(backend::GameLoop& loop, double now, int key) {
        if (key == key_) return;
        if (key_ != 0) press(loop, now, key_, false);
        if (key != 0) press(loop, now, key, true);
        key_ = key;
    }

    void press(backend::GameLoop& loop, double now, int key, bool down) {
        const auto action =
            key > 0 ? engine::GameAction::SteerRight : engine::GameAction::SteerLeft;
        loop.submit(backend::InputCommand::gameAction(action, down));
        char line[64];
        // Just under the time it went in, so that the script hands it in at the same turn.
        std::snprintf(line, sizeof line, "%.6f %s %s\n", now - 1e-4, down ? "down" : "up",
                      key > 0 ? "steer-right" : "steer-left");
        script += line;
    }

    backend::Finger finger_;
    bool started_ = false;
    int key_ = 0;
};

// Where the level-complete screen's elements are, in screen points.
struct Layout {
    engine::Rect title, score, next;
};

struct Played {
    bool finished = false;
    double finishedAt = 0;  // game time
    int hits = 0;
    std::string script;
    Layout layout;
};

engine::Rect rectOf(const engine::Engine& e, const char* name) {
    const engine::GameObject* o = e.find(name);
    const auto* r = o ? o->getComponent<engine::RectTransform>() : nullptr;
    if (!r) ADD_FAILURE() << name << " is not on screen";
    return r ? r->screenRect() : engine::Rect{};
}

// Plays level 1 in the process, headless, as the binary's headless run does, until the
// level-complete screen is up or `seconds` of game time have gone.
Played playToTheFinish(const std::filesystem::path& data, double seconds) {
    engine::Engine::Config config;
    config.seed = kSeed;
    config.dataDir = data.string();
    config.physicsStep = kPhysicsStepSeconds;
    engine::Engine e(config);
    content::registerScenes(e.scenes());
    e.system<engine::UiSystem>().setScreenSize({kWidth, kHeight});
    e.scenes().load(0);
    e.applySceneRequests();
    backend::Frontend nothing;
    backend::GameLoop::Options options;
    options.frameCap = 60;
    backend::GameLoop loop(e, nothing, options);
    KeyPilot pilot;
    loop.addSource(pilot);
    Played played;
    while (loop.turn() && e.time().time < seconds) {
        const UiManager* flow = UiManager::instance.get();
        if (flow && flow->isPlayerCarCrashed) break;
        if (flow && flow->isPlayerReachedFinishLine && !played.finished) {
            played.finished = true;
            played.finishedAt = e.time().time;
        }
        if (played.finished && e.time().time > played.finishedAt + kShotAfterFinish) break;
    }
    played.script = pilot.script;
    if (const PlayerHitCounter* h = PlayerHitCounter::playerHitCountInstance.get())
        played.hits = h->totalHitCounts;
    if (played.finished)
        played.layout = {rectOf(e, "LevelCompleteTitle"), rectOf(e, "LevelCompleteScore"),
                         rectOf(e, "ContinueButton")};
    e.shutdown();
    return played;
}

// Share of the pixels inside `r` (screen points, origin lower left) that pass.
template <class Test>
float share(const test::Picture& p, const engine::Rect& r, Test pass) {
    int hits = 0, all = 0;
    for (int y = std::max(0, int(p.height - r.max.y));
         y < std::min(p.height, int(p.height - r.min.y)); ++y)
        for (int x = std::max(0, int(r.min.x)); x < std::min(p.width, int(r.max.x)); ++x, ++all)
            hits += pass(p.pixel(x, y));
    return all ? float(hits) / float(all) : 0.0f;
}

TEST(FinishEndToEnd, TheFirstLevelPlayedToItsFinishShowsTheLevelCompleteScreen) {
    test::TempDir dir;
    const Played played = playToTheFinish(dir.path() / "inprocess", kGiveUpAfter);
    ASSERT_TRUE(played.finished) << "the pilot did not reach the finish line";
    EXPECT_GE(played.hits, FinishLine::kFirstLevelTarget);

    const auto script = dir.path() / "keys.txt";
    std::ofstream(script) << played.script;
    const auto shot = dir.path() / "complete.png";
    const double shotAt = played.finishedAt + kShotAfterFinish;
    const test::Outcome run = test::runBinary(
        {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--seed",
         std::to_string(kSeed), "--data-dir", (dir.path() / "data").string(), "--script",
         script.string(), "--screenshot", std::to_string(shotAt) + ":" + shot.string()},
        test::kOffscreen);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const test::Picture p = test::Picture::load(shot);
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    const Layout l = played.layout;
    auto green = [](const engine::Vec3& c) {
        return c.g > 0.6f && c.g > c.r + 0.25f && c.g > c.b + 0.2f;
    };
    auto yellow = [](const engine::Vec3& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; };
    EXPECT_GT(share(p, l.title, green), 0.3f) << "the level-complete banner";
    EXPECT_GT(share(p, l.score, yellow), 0.05f) << "the total score";
    EXPECT_GT(share(p, l.next, yellow), 0.5f) << "the continue control";
}

}  // namespace
