#include "app/Session.h"

#include <csignal>

#include "backend/UserPaths.h"
#include "content/SceneList.h"
#include "content/audio/GameSounds.h"
#include "content/scenes/GameOptions.h"
#include "content/showcase/ShowcaseScene.h"
#include "engine/Log.h"
#include "race/PhysicsStep.h"

namespace app {

namespace {
volatile std::sig_atomic_t g_quit = 0;
}

void requestQuit() {
    g_quit = 1;
}
bool quitRequested() {
    return g_quit != 0;
}

void installSignalHandlers() {
    std::signal(SIGINT, [](int) { g_quit = 1; });
    std::signal(SIGTERM, [](int) { g_quit = 1; });
}

Session::Session(const Options& options)
    : dataDir_(options.dataDir.empty() ? backend::userDataDir() : options.dataDir),
      showcase_(options.showcase),
      analytics_(dataDir_) {
    if (options.autopilot) autopilot_.emplace();
    platform::Analytics::install(&analytics_);
    engine::Engine::Config config;
    config.seed = options.seed;
    config.dataDir = dataDir_;
    config.physicsStep = kPhysicsStepSeconds;
    content::gameOptions().debugWidgets = options.debug;
    content::gameOptions().feverLevel = options.feverLevel;
    content::gameOptions().vehiclePictures = !options.headless;
    content::makeSoundsAhead();  // while the window opens and the scenes are built
    engine_ = std::make_unique<engine::Engine>(config);
    content::registerScenes(engine_->scenes());
    // The showcase joins the build list only when asked for, after the game's own scenes.
    if (showcase_) engine_->scenes().add(content::kShowcaseScene, content::buildShowcaseScene);
}

Session::~Session() {
    if (trace_) trace_->close();
    // The engine goes first: what its components send on the way out still has a service.
    engine_.reset();
    platform::Analytics::install(nullptr);
}

int Session::play(backend::Frontend& frontend, backend::GameLoop::Options options) {
    backend::GameLoop loop(*engine_, frontend, std::move(options));
    loop.addSource(script_);
    if (autopilot_) loop.addSource(*autopilot_);
    if (trace_) loop.onFrame = [this] { trace_->afterFrame(); };
    while (!quitRequested() && loop.turn()) {
    }
    int failed = loop.failedScreenshots();
    for (const backend::GameLoop::Shot& shot : loop.untakenScreenshots()) {
        engine::log("no screenshot " + shot.file.string() + ": the run ended before game time " +
                    std::to_string(shot.time));
        ++failed;
    }
    engine_->shutdown();
    if (trace_) trace_->close();
    return failed == 0 ? 0 : 1;
}

bool Session::openTrace(const std::string& file, std::string& error) {
    trace_ = Trace::open(file, *engine_, error);
    return trace_ != nullptr;
}

void Session::boot() {
    engine::SceneManager& scenes = engine_->scenes();
    scenes.load(showcase_ ? scenes.indexOf(content::kShowcaseScene) : 0);
    engine_->applySceneRequests();
}

}  // namespace app
