// The window run of the browser build: the page is the window. It stands in for the desktop's
// window module (app/WindowModule.h), so main() is the same in both builds.
#include <cstdio>

#include "app/ControlOnScreen.h"
#include "app/Settings.h"
#include "app/StateSnapshot.h"
#include "app/WindowModule.h"
#include "backend/WebFrontend.h"
#include "content/scenes/GameOptions.h"
#include "engine/ui/UiSystem.h"
#include "platform/Haptics.h"

namespace app {

namespace {

// The phone's motor in place of a pad's rumble: milliseconds on.
class WebHaptics : public platform::Haptics {
public:
    static constexpr int kLightMs = 12;
    static constexpr int kHeavyMs = 60;
    static constexpr int kSuccessMs = 30;
    void light() override { vibrate(kLightMs); }
    void heavy() override { vibrate(kHeavyMs); }
    void success() override { vibrate(kSuccessMs); }

private:
    // While the player's rumble is on and reduced motion off.
    static void vibrate(int ms) {
        const PlayerSettings& p = playerSettings();
        if (p.rumble && !p.reduceMotion) backend::WebFrontend::vibrate(ms);
    }
};

// Keeps the settings panel's changes; the page has no fullscreen, vsync or smoothing of the
// window's to apply.
class PageSettingsStore : public PlayerSettingsStore {
public:
    explicit PageSettingsStore(Settings& settings) : settings_(settings) {}
    void changed(const PlayerSettings& now) override { settings_.setPlayerSettings(now); }

private:
    Settings& settings_;
};

// What the page's scripts and the browser tests ask of the run (below).
Session* playing = nullptr;
std::unique_ptr<backend::WebFrontend> page;

}  // namespace

int runWindowModule(Session& session, const Options& options, AllocationCounter allocations) {
    engine::Engine& engine = session.engine();
    // Kept for the loop: the browser returns from here to its own loop, which calls back.
    static Settings settings(session.dataDir());
    content::gameOptions().steering =
        settings.steering() == "follow" ? Touchpad::Steering::follow : Touchpad::Steering::pad;

    backend::WebFrontend::Options frontendOptions;
    frontendOptions.audio = settings.audio();
    frontendOptions.cacheFolder = session.dataDir();
    frontendOptions.msaaSamples = settings.msaaSamples();
    frontendOptions.renderScale = settings.renderScale();
    std::string error;
    page = backend::WebFrontend::open(engine, frontendOptions, error);
    backend::WebFrontend* frontend = page.get();
    if (!frontend) {
        std::fprintf(stderr, "skidra: cannot play in this page: %s\n", error.c_str());
        backend::WebFrontend::tellEnded(1);
        return 1;
    }
    static WebHaptics haptics;
    platform::Haptics::install(&haptics);
    playerSettings() = settings.playerSettings();
    static PageSettingsStore store(settings);
    PlayerSettingsStore::install(&store);

    engine.system<engine::UiSystem>().setScreenSize(engine::Vec2(*frontend->screenSize()));
    session.boot();
    frontend->draw(engine, 0.0f, false, 0.0, -1);

    backend::GameLoop::Options loopOptions;
    loopOptions.frameCap =
        frontend->realClock() ? settings.frameCap() : Session::kHeadlessFrameRate;
    loopOptions.seconds = options.seconds;
    loopOptions.dataDir = session.dataDir();
    loopOptions.allocations = allocations;
    session.start(*frontend, loopOptions);
    playing = &session;
    frontend->run([&session] { return session.turn(); },
                  [&session, stateFile = options.stateFile] {
                      const int code = session.finish();
                      if (!stateFile.empty()) writeStateSnapshot(session.engine(), stateFile);
                      platform::Haptics::install(nullptr);
                      PlayerSettingsStore::install(nullptr);
                      backend::WebFrontend::tellEnded(code);
                  });
    return 0;  // not reached: the loop runs on the browser's animation frames
}

}  // namespace app

// The state of the run the page plays, as --state writes it; valid until the next call.
extern "C" const char* skidraState() {
    static std::string text;
    text = app::playing ? app::stateSnapshot(app::playing->engine()).dump() : "null";
    return text.c_str();
}

// Where the named control is shown, in the page's pixels from the top left, as {"x","y"}; null
// when it is not on screen. Valid until the next call.
extern "C" const char* skidraControl(const char* name) {
    static std::string text;
    const std::optional<app::ControlOnScreen> control =
        app::playing ? app::controlOnScreen(app::playing->engine(), name) : std::nullopt;
    if (!control) return "null";
    const float ratio = app::page->pixelScale().x;
    const float height = static_cast<float>(app::page->drawableSize().y);
    text = nlohmann::json{{"x", control->centre.x / ratio},
                          {"y", (height - control->centre.y) / ratio}}
               .dump();
    return text.c_str();
}
