// One drag, two ways in: a mouse drag through SDL's offscreen window and the same drag as
// script lines in a headless run move the car the same way, by the same amount, frame by frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/InputScript.h"
#include "app/Session.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "backend/WindowFrontend.h"
#include "engine/ui/UiSystem.h"
#include "race/PlayerController.h"

namespace {

constexpr int kWidth = 540;  // the window's default size; the headless run is given it too
constexpr int kHeight = 960;
constexpr int kTurns = 150;
// The race starts a second in, once the loading curtain is gone; the drag starts at turn 70 and
// moves 4 px a frame for 30.
constexpr const char* kStart = "1.0 down primary\n1.1 up primary\n";
constexpr int kDragStart = 70;
constexpr int kDragMoves = 30;
constexpr int kStepPixels = 4;

struct Press {
    int turn;
    Uint32 type;  // SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP
    int x;        // window pixels, from the left; y is the middle of the screen
};

std::vector<Press> drag() {
    std::vector<Press> plan{{kDragStart, SDL_MOUSEBUTTONDOWN, kWidth / 2}};
    for (int i = 1; i <= kDragMoves; ++i)
        plan.push_back({kDragStart + i, SDL_MOUSEMOTION, kWidth / 2 + i * kStepPixels});
    plan.push_back(
        {kDragStart + kDragMoves + 1, SDL_MOUSEBUTTONUP, kWidth / 2 + kDragMoves * kStepPixels});
    return plan;
}

// The same drag as script lines: a line of time t reaches the first turn whose frames so far
// add up to t, so a line for turn k sits half a frame before (k - 1) frames.
std::string asScript(const std::vector<Press>& plan) {
    std::string text = kStart;
    for (const Press& p : plan) {
        const char* verb = p.type == SDL_MOUSEBUTTONDOWN ? "pointer-down"
                           : p.type == SDL_MOUSEMOTION   ? "pointer-move"
                                                         : "pointer-up";
        text += std::to_string((p.turn - 1.5) / 60.0) + " " + verb + " 0 " + std::to_string(p.x) +
                " " + std::to_string(kHeight / 2) + "\n";
    }
    return text;
}

using FrontendFor = std::function<backend::Frontend*(engine::Engine&)>;

// Plays the game's run through the frontend with `script`, calling `beforeTurn` ahead of each
// turn; the car's x after every turn.
std::vector<float> play(const FrontendFor& frontendFor, const std::string& script,
                        const std::function<void(int)>& beforeTurn) {
    test::TempDir dir;
    app::Options options;
    options.dataDir = dir.path().string();
    options.seed = 5;
    app::Session session(options);
    app::InputScript input;
    std::string error;
    EXPECT_TRUE(input.parse(script, error)) << error;
    backend::Frontend* frontendOrNull = frontendFor(session.engine());
    if (!frontendOrNull) return {};
    backend::Frontend& frontend = *frontendOrNull;
    if (const auto screen = frontend.screenSize())
        session.engine().system<engine::UiSystem>().setScreenSize(engine::Vec2(*screen));
    session.boot();
    backend::GameLoop loop(session.engine(), frontend, {});
    loop.addSource(input);
    std::vector<float> x;
    for (int turn = 1; turn <= kTurns; ++turn) {
        beforeTurn(turn);
        loop.turn();
        const PlayerController* player = PlayerController::instance.get();
        x.push_back(player && player->body() ? player->body()->transform().position().x : NAN);
    }
    session.engine().shutdown();
    return x;
}

// Kept open for the whole run, like the renderer tests' window: closing it unloads the GL
// driver, whose blocks the sanitizer build's leak check would count as lost.
backend::WindowFrontend* g_window = nullptr;

TEST(DragEndToEnd, AMouseDragInTheWindowMovesTheCarAsTheSameDragInAScript) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<Press> plan = drag();

    backend::Frontend headless;
    const std::vector<float> scripted = play(
        [&](engine::Engine& e) {
            e.system<engine::UiSystem>().setScreenSize({kWidth, kHeight});
            return &headless;
        },
        asScript(plan), [](int) {});

    auto pushDue = [&](int turn) {
        for (const Press& p : plan) {
            if (p.turn != turn) continue;
            SDL_Event e{};
            e.type = p.type;
            if (p.type == SDL_MOUSEMOTION) {
                e.motion.x = p.x;
                e.motion.y = kHeight / 2;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = p.x;
                e.button.y = kHeight / 2;
            }
            SDL_PushEvent(&e);
        }
    };
    std::string error;
    auto window = [&](engine::Engine& e) -> backend::Frontend* {
        backend::WindowFrontend::Options o;
        o.window.allowOffscreen = true;
        o.window.width = kWidth;
        o.window.height = kHeight;
        o.audio = false;
        g_window = backend::WindowFrontend::open(e, o, error).release();
        return g_window;
    };
    const std::vector<float> dragged = play(window, kStart, pushDue);
    ASSERT_TRUE(g_window) << error;
    ASSERT_EQ(*g_window->screenSize(), glm::ivec2(kWidth, kHeight));

    ASSERT_EQ(dragged.size(), scripted.size());
    const std::size_t before = kDragStart - 2, after = scripted.size() - 1;
    EXPECT_GT(scripted[after] - scripted[before], 0.5f)
        << "a drag to the right moves the car right";
    for (std::size_t i = 0; i < scripted.size(); ++i)
        ASSERT_NEAR(dragged[i], scripted[i], 1e-4f) << "turn " << i + 1;
}

}  // namespace
