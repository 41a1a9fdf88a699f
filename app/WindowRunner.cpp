#include "app/WindowRunner.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "app/PadHaptics.h"
#include "app/Settings.h"
#include "backend/GameLoop.h"
#include "backend/WindowFrontend.h"
#include "content/scenes/GameOptions.h"
#include "engine/Log.h"
#include "engine/ui/UiSystem.h"
#include "platform/Application.h"
#include "platform/HttpChild.h"

namespace app {

namespace {

int noWindow(const std::string& reason) {
    std::fprintf(stderr,
                 "skidra: cannot open a window: %s. Run with --headless to play without one.\n",
                 reason.c_str());
    return 1;
}

// Whole seconds plus nanoseconds: 12 s and 500000000 ns give 12.5.
double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The window's part in the game's menu: quitting where the frontend allows it.
class WindowApplication : public platform::Application {
public:
    explicit WindowApplication(backend::WindowFrontend& frontend) : frontend_(frontend) {}
    bool canQuit() const override { return frontend_.canQuit(); }
    void quit() override { frontend_.requestQuit(); }

private:
    backend::WindowFrontend& frontend_;
};

// Keeps the settings panel's changes in the settings file and applies the window's at once.
class WindowSettingsStore : public PlayerSettingsStore {
public:
    WindowSettingsStore(Settings& settings, backend::WindowFrontend& frontend)
        : settings_(settings), frontend_(frontend) {}
    void changed(const PlayerSettings& now) override {
        settings_.setPlayerSettings(now);
        frontend_.applySettings(now.fullscreen, now.vsync, now.msaaSamples);
    }

private:
    Settings& settings_;
    backend::WindowFrontend& frontend_;
};

}  // namespace

int runWindow(Session& session, const Options& options, AllocationCounter allocations) {
    engine::Engine& engine = session.engine();
    Settings settings(session.folders().config);

    backend::WindowFrontend::Options frontendOptions;
    frontendOptions.window.fullscreen = settings.fullscreen();
    frontendOptions.window.vsync = settings.vsync();
    frontendOptions.window.allowOffscreen = !options.screenshots.empty();
    frontendOptions.audio = settings.audio();
    content::gameOptions().steering =
        settings.steering() == "follow" ? Touchpad::Steering::follow : Touchpad::Steering::pad;
    frontendOptions.debug = options.debug;
    frontendOptions.cacheFolder = session.folders().cache;
    frontendOptions.msaaSamples = settings.msaaSamples();
    frontendOptions.renderScale = settings.renderScale();

    frontendOptions.window.width = options.windowWidth;
    frontendOptions.window.height = options.windowHeight;
    frontendOptions.window.fitDisplay = !options.windowSizeGiven;
    std::string error;
    std::unique_ptr<backend::WindowFrontend> frontend =
        backend::WindowFrontend::open(engine, frontendOptions, error);
    if (!frontend) return noWindow(error);
    frontend->onFullscreenChanged = [&](bool on) {
        settings.setFullscreen(on);
        playerSettings().fullscreen = on;
    };
    playerSettings() = settings.playerSettings();
    WindowSettingsStore store(settings, *frontend);
    PlayerSettingsStore::install(&store);
    PadHaptics haptics(frontend->pads());
    platform::Haptics::install(&haptics);
    WindowApplication application(*frontend);
    platform::Application::install(&application);
    // A player's launch probes the network only as on a phone or where the settings name a
    // page; offscreen runs, like headless ones, stay off it.
    const std::string probeUrl = settings.probeUrlFor(options.mobile);
    if (frontend->realClock() && !probeUrl.empty()) {
        // The request runs in a helper beside the binary, never loading libcurl here.
        std::error_code unknown;
        const std::filesystem::path helper =
            std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path() / SKIDRA_PROBE;
        platform::HttpClient::install(std::make_shared<platform::HttpChild>(helper.string()));
        content::gameOptions().probeUrl = probeUrl;
        content::gameOptions().probeMarker = settings.probeMarker();
    }

    // The layouts of the first scene fit the window's real size.
    engine.system<engine::UiSystem>().setScreenSize(engine::Vec2(*frontend->screenSize()));
    session.boot();
    // The first picture goes out before the clock starts: it uploads the scene and the drivers
    // compile their shaders, which must not count as the first game frame's time.
    frontend->draw(engine, 0.0f, false, 0.0, -1);
    frontend->present();
    if (options.debug)
        engine::log("first frame presented at " + std::to_string(monotonicSeconds()) +
                    " s of the monotonic clock");

    backend::GameLoop::Options loopOptions;
    loopOptions.frameCap = settings.frameCap();
    loopOptions.seconds = options.seconds;
    for (const ScreenshotRequest& shot : options.screenshots)
        loopOptions.screenshots.push_back({shot.time, shot.file});
    loopOptions.dataDir = session.dataDir();
    loopOptions.allocations = allocations;
    loopOptions.drawOnlyForScreenshots = !frontend->realClock();
    const int code = session.play(*frontend, loopOptions);
    platform::Haptics::install(nullptr);
    platform::Application::install(nullptr);
    PlayerSettingsStore::install(nullptr);
    platform::HttpClient::install(nullptr);
    return code;
}

}  // namespace app
