#include "app/Session.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "app/Settings.h"
#include "app/UserFiles.h"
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
volatile std::sig_atomic_t g_endSignal = 0;  // the termination signal that came first, if any

// How long a run asked to end by a signal has to end by itself, at the end of its frame, saving
// what it saves on the way out; past it (a pipe nobody writes to or reads from, a wait of any
// kind) it ends at once. Every save replaces its file atomically, so a cut save keeps the old.
constexpr unsigned kSecondsToEnd = 1;

void endNow(int signal) {
    constexpr char kLine[] =
        "skidra: the run did not end within a second of the signal; it ends now\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    ::_exit(128 + signal);
}

void onEndSignal(int signal) {
    if (g_endSignal != 0) endNow(signal);  // asked again: no more waiting
    g_endSignal = signal;
    g_quit = 1;
    ::alarm(kSecondsToEnd);
}

void onOverdue(int) {
    if (g_endSignal != 0) endNow(g_endSignal);
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void requestQuit() {
    g_quit = 1;
}
bool quitRequested() {
    return g_quit != 0;
}

void installSignalHandlers() {
    handle(SIGINT, onEndSignal);
    handle(SIGTERM, onEndSignal);
    handle(SIGALRM, onOverdue);
    // A reader that goes away fails the write, which says so, instead of ending the run unheard.
    handle(SIGPIPE, SIG_IGN);
}

Session::Session(const Options& options, backend::UserFolders folders)
    : folders_(folders.data.empty() ? runFolders(options) : std::move(folders)),
      // A replay keeps its preferences, analytics, settings and caches in memory: watching one
      // never changes the player's files.
      kept_(options.replayFile.empty() ? folders_ : backend::UserFolders{}),
      showcase_(options.showcase),
      options_(options),
      analytics_(kept_.data) {
    if (options.autopilot) autopilot_.emplace();
    platform::Analytics::install(&analytics_);
    engine::Engine::Config config;
    config.seed = options.seed;
    config.dataDir = kept_.data;
    content::gameOptions().cacheFolder = kept_.cache;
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
    const Settings settings(kept_.config);
    content::gameOptions().adAppId = settings.adAppId();
    content::gameOptions().rewardVideoAdUnitId = settings.rewardVideoAdUnitId();
}

int Session::play(backend::Frontend& frontend, backend::GameLoop::Options options) {
    start(frontend, std::move(options));
    while (turn()) {
    }
    return finish();
}

void Session::start(backend::Frontend& frontend, backend::GameLoop::Options options) {
    // Frames of other lengths than the headless clock's are recorded one by one: the window's
    // real clock, or an offscreen window's fixed clock at its own frame cap.
    const bool windowClock = frontend.realClock() || options.frameCap != kHeadlessFrameRate;
    backend::GameLoop& loop = loop_.emplace(*engine_, frontend, std::move(options));
    loop.addSource(script_);
    if (autopilot_) loop.addSource(*autopilot_);
    if (replay_) loop.addSource(*replay_);
    if (recording_) {
        if (windowClock) recording_->timedByWindow();
        loop.onInput = [this](const backend::InputCommand& c) { recording_->add(c); };
    }
    if (trace_ || recording_)
        loop.onFrame = [this] {
            if (trace_) trace_->afterFrame();
            if (recording_) recording_->afterFrame(*engine_, loop_->lastFrameSeconds());
        };
}

bool Session::turn() {
    return !quitRequested() && loop_->turn();
}

int Session::finish() {
    int failed = loop_->failedScreenshots();
    if (recording_ && !saveRecording()) ++failed;
    for (const backend::GameLoop::Shot& shot : loop_->untakenScreenshots()) {
        engine::warn("no screenshot " + shot.file.string() + ": the run ended before game time " +
                     std::to_string(shot.time));
        ++failed;
    }
    engine_->shutdown();
    if (trace_ && !trace_->close()) ++failed;
    loop_.reset();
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
    engine::warn("cannot write the recording to " + recordFile_ + ": " + error);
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
