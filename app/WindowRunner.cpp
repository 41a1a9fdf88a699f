#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "app/PadHaptics.h"
#include "app/Settings.h"
#include "backend/AudioOutput.h"
#include "backend/DebugPanel.h"
#include "backend/GameLoop.h"
#include "backend/GamePads.h"
#include "backend/InputMapper.h"
#include "backend/MotionInterpolator.h"
#include "backend/Renderer.h"
#include "backend/Screenshot.h"
#include "backend/Window.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// While paused the loop wakes this often to redraw the veil and look for input.
constexpr int kPausedWaitMs = 50;
// A loop turn takes at least this long, in case the driver ignores vsync.
constexpr double kMinTurnSeconds = 1.0 / 250.0;
// A screenshot is due once the game time is this close to its time.
constexpr double kShotEpsilon = 1e-6;

double clockSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

int noWindow(const std::string& reason) {
    std::fprintf(stderr,
                 "skidra: cannot open a window: %s. Run with --headless to play without one.\n",
                 reason.c_str());
    return 1;
}

void sleepSeconds(double s) {
    if (s > 0.0) SDL_Delay(static_cast<Uint32>(s * 1000.0));
}

// Declared first in the runner, so SDL goes last, after everything that uses it.
struct SdlSession {
    SdlSession() : ok(SDL_Init(0) == 0) {}
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok;
};

}  // namespace

int runWindow(Session& session, const Options& options, AllocationCounter allocations) {
    const SdlSession sdl;
    if (!sdl.ok) return noWindow(SDL_GetError());
    engine::Engine& engine = session.engine();
    Settings settings(session.dataDir());

    backend::Window::Options windowOptions;
    windowOptions.fullscreen = settings.fullscreen();
    windowOptions.vsync = settings.vsync();
    windowOptions.allowOffscreen = !options.screenshots.empty();
    std::string error;
    std::unique_ptr<backend::Window> window = backend::Window::open(windowOptions, error);
    if (!window) return noWindow(error);
    backend::Renderer renderer(*window);
    if (!renderer.init(error)) return noWindow("the renderer cannot start (" + error + ")");
    std::unique_ptr<backend::DebugPanel> panel;
    if (options.debug) {
        panel = std::make_unique<backend::DebugPanel>(*window);
        if (!panel->init(error)) {
            engine::log(error);
            panel.reset();
        }
    }
    std::unique_ptr<backend::AudioOutput> audio;
    if (settings.audio())
        audio = std::make_unique<backend::AudioOutput>(engine.system<engine::Audio>());
    backend::GamePads pads;
    PadHaptics haptics(pads);
    platform::Haptics::install(&haptics);

    auto& motion = engine.system<backend::MotionInterpolator>();
    auto& ui = engine.system<engine::UiSystem>();
    backend::InputMapper mapper;
    // Without vsync (or without a display) the loop draws with the game frames only.
    const bool drawEveryTurn = settings.vsync() && !window->offscreen();

    std::vector<ScreenshotRequest> shots = options.screenshots;
    std::stable_sort(shots.begin(), shots.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::size_t nextShot = 0;
    int failedShots = 0;
    std::vector<std::uint8_t> pixels;
    auto takeShot = [&](const std::filesystem::path& file) {
        glm::ivec2 size;
        renderer.readPixels(pixels, size);
        if (!backend::Screenshot::save(file, pixels, size, error)) {
            engine::log("screenshot failed: " + error);
            ++failedShots;
        }
    };

    // The layouts of the first scene fit the window's real size.
    ui.setScreenSize(engine::Vec2(window->drawableSize()));
    session.boot();
    // The first picture goes out before the clock starts: it uploads the scene and the drivers
    // compile their shaders, which must not count as the first game frame's time.
    renderer.draw(engine, &motion, 0.0f, false);
    window->swap();
    if (options.debug)
        engine::log("first frame presented at " + std::to_string(monotonicSeconds()) +
                    " s of the monotonic clock");
    // Offscreen nobody watches: the game runs on a fixed frame clock, one frame a turn, as the
    // headless runs do, so a picture at a game time is the same on a fast and a slow machine.
    const bool fixedClock = window->offscreen();
    double fixedNow = clockSeconds();
    auto clock = [&] { return fixedClock ? fixedNow : clockSeconds(); };
    backend::GameLoop loop(engine, settings.frameCap(), clock());
    loop.onPauseChanged = [&](bool paused) {
        if (audio) audio->setPaused(paused);
    };

    bool quit = false;
    std::uint64_t allocationsBefore = allocations ? allocations() : 0;
    long long frameAllocations = -1;
    while (!quit && !quitRequested()) {
        const double turnStart = clock();
        const glm::ivec2 drawable = window->drawableSize();
        mapper.setScreen(drawable, window->pixelScale());
        ui.setScreenSize(engine::Vec2(drawable));

        if (loop.paused()) SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
        backend::GameLoop::WindowRequests requests;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (panel && panel->handle(e)) continue;
            const backend::InputMapper::Commands commands = mapper.map(e);
            for (int i = 0; i < commands.count; ++i) {
                const backend::InputCommand& c = commands.items[static_cast<std::size_t>(i)];
                if (c.kind == backend::InputCommand::Kind::PadAdded) pads.added(c.device);
                if (c.kind == backend::InputCommand::Kind::PadRemoved) pads.removed(c.device);
                loop.handle(c, clock(), requests);
            }
        }
        if (requests.quit) quit = true;
        if (requests.toggleFullscreen) {
            window->setFullscreen(!window->fullscreen());
            settings.setFullscreen(window->fullscreen());
        }
        pads.update(SDL_GetTicks());

        const double now = clock();
        if (!loop.paused()) session.deliverScriptedInput();
        const bool ran = loop.step(now);
        if (ran && allocations) {
            const std::uint64_t count = allocations();
            frameAllocations = static_cast<long long>(count - allocationsBefore);
            allocationsBefore = count;
        }
        if (ran || drawEveryTurn || loop.paused() || requests.screenshot) {
            renderer.draw(engine, &motion, loop.drawAlpha(now), loop.paused());
            if (panel)
                panel->draw(engine, renderer.stats(), loop.lastFrameSeconds(), frameAllocations);
            while (nextShot < shots.size() &&
                   engine.time().time + kShotEpsilon >= shots[nextShot].time)
                takeShot(shots[nextShot++].file);
            if (requests.screenshot) takeShot(backend::Screenshot::freshName(session.dataDir()));
            window->swap();
        }
        if (options.seconds && engine.time().realtime >= *options.seconds) quit = true;
        // Nobody can close an offscreen window: without --seconds the run ends with its last shot.
        if (window->offscreen() && !options.seconds && nextShot == shots.size()) quit = true;

        if (fixedClock)
            fixedNow += 1.0 / settings.frameCap();
        else if (!drawEveryTurn && !loop.paused())
            sleepSeconds(loop.untilDue(clock()));
        else
            sleepSeconds(kMinTurnSeconds - (clock() - turnStart));
    }

    for (; nextShot < shots.size(); ++nextShot, ++failedShots)
        engine::log("no screenshot " + shots[nextShot].file + ": the run ended before game time " +
                    std::to_string(shots[nextShot].time));
    platform::Haptics::install(nullptr);
    engine.shutdown();
    return failedShots == 0 ? 0 : 1;
}

}  // namespace app
