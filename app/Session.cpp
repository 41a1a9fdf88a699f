#include "app/Session.h"

#include <csignal>

#include "app/Settings.h"
#include "backend/UserPaths.h"
#include "content/SceneList.h"
#include "content/scenes/GameOptions.h"
#include "content/showcase/ShowcaseScene.h"
#include "engine/Log.h"
#include "flow/DeletePrefs.h"
#include "platform/KivoBridge.h"
#include "platform/SimulatedAdService.h"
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
      options_(options),
      analytics_(dataDir_) {
    if (options.autopilot) autopilot_.emplace();
    platform::Analytics::install(&analytics_);
    engine::Engine::Config config;
    config.seed = options.seed;
    // A replay keeps its preferences in memory: watching one never changes the player's progress.
    if (options.replayFile.empty()) config.dataDir = dataDir_;
    config.physicsStep = kPhysicsStepSeconds;
    content::gameOptions().debugWidgets = options.debug;
    content::gameOptions().feverLevel = options.feverLevel;
    content::gameOptions().vehiclePictures = !options.headless;
    content::gameOptions().queueTraffic = options.queueTraffic;
    engine_ = std::make_unique<engine::Engine>(config);
    if (options.resetProgress) {
        DeletePrefs::DeleteAllKeys(engine_->prefs());
        engine::log("--reset-progress: every stored key is deleted; the game starts afresh");
    }
    if (options.mobile) runAsOnAPhone();
    content::registerScenes(engine_->scenes());
    // The showcase joins the build list only when asked for, after the game's own scenes.
    if (showcase_) engine_->scenes().add(content::kShowcaseScene, content::buildShowcaseScene);
}

Session::~Session() {
    if (trace_) trace_->close();
    // The engine goes first: what its components send on the way out still has a service.
    engine_.reset();
    platform::Analytics::install(nullptr);
    platform::AdService::install(nullptr);
    KivoBridge::isMobilePlatform = false;
}

void Session::runAsOnAPhone() {
    KivoBridge::isMobilePlatform = true;
    platform::AdService::install(&engine_->system<platform::SimulatedAdService>());
    const Settings settings(dataDir_);
    content::gameOptions().adAppId = settings.adAppId();
    content::gameOptions().rewardVideoAdUnitId = settings.rewardVideoAdUnitId();
}

int Session::play(backend::Frontend& frontend, backend::GameLoop::Options options) {
    // Frames of other lengths than the headless clock's are recorded one by one: the window's
    // real clock, or an offscreen window's fixed clock at its own frame cap.
    const bool windowClock = frontend.realClock() || options.frameCap != kHeadlessFrameRate;
    backend::GameLoop loop(*engine_, frontend, std::move(options));
    loop.addSource(script_);
    if (autopilot_) loop.addSource(*autopilot_);
    if (replay_) loop.addSource(*replay_);
    if (recording_) {
        if (windowClock) recording_->timedByWindow();
        loop.onInput = [this](const backend::InputCommand& c) { recording_->add(c); };
    }
    if (trace_ || recording_)
        loop.onFrame = [this, &loop] {
            if (trace_) trace_->afterFrame();
            if (recording_) recording_->afterFrame(*engine_, loop.lastFrameSeconds());
        };
    while (!quitRequested() && loop.turn()) {
    }
    int failed = loop.failedScreenshots();
    if (recording_ && !saveRecording()) ++failed;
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

void Session::replay(Replay replay) {
    // At once, so that a trace opened next starts from the recorded preferences, as the
    // recorded run's did.
    replay.applyStart(*engine_);
    replay_.emplace(std::move(replay));
}

bool Session::saveRecording() {
    recording_->finish(engine_->time().frameCount);
    std::string error;
    if (recording_->save(recordFile_, error)) return true;
    engine::log("cannot write the recording to " + recordFile_ + ": " + error);
    return false;
}

void Session::boot() {
    // The recording starts where the run does, just before its first scene loads.
    if (!recordFile_.empty()) recording_ = Replay::startOf(*engine_, options_);
    engine::SceneManager& scenes = engine_->scenes();
    scenes.load(showcase_ ? scenes.indexOf(content::kShowcaseScene) : 0);
    engine_->applySceneRequests();
}

}  // namespace app
