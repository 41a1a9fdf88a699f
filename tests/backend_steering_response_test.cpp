// How soon a drag shows: the game in SDL's offscreen window (real GL), a finger dragged across
// the pad, and the car's drawn place read with the very fraction between physics steps that
// the loop drew the frame with. The drag starts at every phase of the physics steps (2.5
// frames a step at 60 Hz and time scale 0.8), since the answer depends on where it lands, and
// goes at a slow, a middling and a fast finger's pace: the frame of the first move shows it
// at every one. The camera must turn with the car as it is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "TempDir.h"
#include "app/Session.h"
#include "backend/GameLoop.h"
#include "backend/MotionInterpolator.h"
#include "backend/WindowFrontend.h"
#include "effects/CameraShake.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rendering.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"
#include "race/PlayerController.h"
#include "race/StoredVehicle.h"
#include "race/Touchpad.h"

namespace {

using Kind = backend::InputCommand::Kind;

constexpr int kWidth = 270;  // a small window: the drawing costs the test's time
constexpr int kHeight = 480;
constexpr int kPhases = 5;  // the physics steps' pattern over the frames repeats after 5
constexpr int kOutclassingVehicle = 1;
constexpr int kMoves = 12;                             // moves of a drag, one a frame
constexpr float kFingerPaces[] = {3.0f, 6.0f, 10.0f};  // pixels a frame
constexpr int kRestTurns = 12;  // after a drag and its way back: the car stands again
constexpr float kFrameGameSeconds = 0.8f / 60.0f;

// Forwards everything to the window and notes the fraction each picture was drawn with.
class WatchedWindow : public backend::Frontend {
public:
    explicit WatchedWindow(backend::WindowFrontend& window) : w_(window) {}
    float alpha = 0.0f;

    std::optional<glm::ivec2> screenSize() const override { return w_.screenSize(); }
    engine::Vec2 pixelScale() const override { return w_.pixelScale(); }
    bool nextEvent(SDL_Event& e) override { return w_.nextEvent(e); }
    void waitForEvent(int ms) override { w_.waitForEvent(ms); }
    void beginTurn() override { w_.beginTurn(); }
    bool realClock() const override { return w_.realClock(); }
    double clockSeconds() const override { return w_.clockSeconds(); }
    void sleep(double seconds) override { w_.sleep(seconds); }
    bool draws() const override { return w_.draws(); }
    bool drawsEveryTurn() const override { return w_.drawsEveryTurn(); }
    void draw(engine::Engine& e, float a, bool paused, double seconds, long long n) override {
        alpha = a;
        w_.draw(e, a, paused, seconds, n);
    }
    glm::ivec2 pictureSize() const override { return w_.pictureSize(); }
    void readRows(int first, int count, std::uint8_t* rgba) const override {
        w_.readRows(first, count, rgba);
    }
    void present() override { w_.present(); }

private:
    backend::WindowFrontend& w_;
};

struct Drawn {
    float x;    // the car's drawn world x
    float aim;  // the world x the drawn camera is turned toward
};

// The camera turns kYawPerUnit degrees per unit of the x it aims at; `yawAtZero`: its yaw when
// aiming at x 0.
Drawn drawnCar(engine::Engine& e, float alpha, float yawAtZero = 0.0f) {
    const auto& motion = e.system<backend::MotionInterpolator>();
    const engine::GameObject* body = PlayerController::instance->body();
    const auto* renderer = body->getComponentInChildren<engine::MeshRenderer>();
    const engine::Mat4 model =
        motion.drawMatrix(*renderer, renderer->transform().worldMatrix(), alpha);
    const engine::Camera& camera = *e.system<engine::Rendering>().cameras().front();
    const engine::Transform& t = camera.transform();
    const engine::Mat4 placed =
        glm::translate(engine::Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    const engine::Vec3 ahead(motion.drawMatrix(camera, placed, alpha)[2]);
    const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
    return {model[3].x, (yaw - yawAtZero) / CameraShake::kYawPerUnit};
}

// Kept open for the whole run (see e2e_drag_test).
backend::WindowFrontend* g_window = nullptr;

TEST(SteeringResponse, ADragShowsInTheFrameOfItsFirstMoveAndTheCarHoldsStillAgainstTheCamera) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir dir;
    app::Options options;
    options.dataDir = dir.path().string();
    options.seed = 5;
    app::Session session(options);
    engine::Engine& e = session.engine();
    backend::WindowFrontend::Options o;
    o.window.allowOffscreen = true;
    o.window.width = kWidth;
    o.window.height = kHeight;
    o.audio = false;
    std::string error;
    if (!g_window) g_window = backend::WindowFrontend::open(e, o, error).release();
    ASSERT_TRUE(g_window) << error;
    WatchedWindow window(*g_window);
    e.system<engine::UiSystem>().setScreenSize({kWidth, kHeight});
    // The second vehicle outclasses the first level's traffic: nothing crashes the long drive.
    e.prefs().setInt(kPlayerCarNumberKey, kOutclassingVehicle);
    session.boot();
    backend::GameLoop loop(e, window, {});
    for (int i = 0; i < 10; ++i) loop.turn();
    UiManager::instance->startButtonPressed();
    for (int i = 0; i < 60; ++i) loop.turn();  // the race's interface is up a second later

    const engine::Vec2 centre(kWidth / 2.0f, kHeight / 2.0f);
    auto drag = [&](float pixels, std::vector<float>* drawnX) {
        loop.submit(backend::InputCommand::pointer(Kind::PointerDown, 0, centre));
        loop.turn();
        if (drawnX) drawnX->push_back(drawnCar(e, window.alpha).x);
        for (int i = 1; i <= kMoves; ++i) {
            const engine::Vec2 at = centre + engine::Vec2(pixels * static_cast<float>(i), 0.0f);
            loop.submit(backend::InputCommand::pointer(Kind::PointerMove, 0, at));
            loop.turn();
            if (drawnX) drawnX->push_back(drawnCar(e, window.alpha).x);
        }
        loop.submit(backend::InputCommand::pointer(Kind::PointerUp, 0, centre));
        loop.turn();
    };

    // The start leaves the car where the start's sweep had it. It is put in the middle, and
    // each drag leaves it a little aside, so every other one goes left: it never meets a side
    // of the road, where the first level's hints come up.
    engine::Transform& car = PlayerController::instance->body()->transform();
    car.setPosition({0.0f, car.position().y, car.position().z});
    for (int i = 0; i < kRestTurns; ++i) loop.turn();
    float side = 1.0f;
    for (const float pace : kFingerPaces) {
        SCOPED_TRACE(pace);
        std::string counts;
        for (int phase = 0; phase < kPhases; ++phase) {
            SCOPED_TRACE(phase);
            for (int i = 0; i < phase; ++i) loop.turn();
            std::vector<float> drawnX;  // [0]: at the press; [i]: in the frame of the i-th move
            drag(side * pace, &drawnX);
            int firstChange = 0;
            for (int i = kMoves; i >= 1; --i)
                if (drawnX[i] != drawnX[0]) firstChange = i;
            counts += ' ';
            counts += std::to_string(firstChange);
            EXPECT_EQ(firstChange, 1);
            drag(-side * pace, nullptr);  // the way back brings the movement back to 0
            for (int i = 0; i < kRestTurns; ++i) loop.turn();
            side = -side;
        }
        std::printf(
            "%g px a frame: frames from the first finger move to the car's first drawn "
            "move:%s\n",
            pace, counts.c_str());
    }

    // Keys steer without pressing the pad, so the camera only turns after the car. It turns
    // toward where the car is drawn in every frame; a step behind it would be off by a step's
    // whole movement, and the car would tremble against the road's picture.
    const Drawn rest = drawnCar(e, window.alpha);
    const float yawAtZero = (rest.aim - rest.x) * CameraShake::kYawPerUnit;
    loop.submit(backend::InputCommand::gameAction(engine::GameAction::SteerRight, true));
    const float perFrame = Touchpad::kDragRate * kFrameGameSeconds;
    for (int i = 0; i < 40; ++i) {
        loop.turn();
        const Drawn d = drawnCar(e, window.alpha, yawAtZero);
        // Within the drags of the frames since the last step (2 or 3), which the next step takes
        // in.
        EXPECT_NEAR(d.aim, d.x, 3.0f * perFrame) << "frame " << i;
    }
    EXPECT_GT(drawnCar(e, window.alpha).x - rest.x, 0.5f);
    e.shutdown();
}

}  // namespace
