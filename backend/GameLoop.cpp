#include "backend/GameLoop.h"

#include <SDL_events.h>

#include <algorithm>

#include "backend/Frontend.h"
#include "backend/InputSource.h"
#include "backend/Screenshot.h"
#include "engine/Engine.h"
#include "engine/GameActions.h"
#include "engine/Log.h"
#include "engine/ui/UiSystem.h"

namespace backend {

using Kind = InputCommand::Kind;

namespace {
// A screenshot is due once the game time is this close to its time.
constexpr double kShotEpsilon = 1e-6;
}  // namespace

// Members are initialised in the order the class declares them. now() reads frontend_ and
// fixedNow_, so both must stay declared before pacer_, and the frame cap is read from options_
// because the parameter has been moved from.
GameLoop::GameLoop(engine::Engine& engine, Frontend& frontend, Options options)
    : engine_(engine),
      frontend_(frontend),
      options_(std::move(options)),
      fixedNow_(frontend.realClock() ? 0.0 : engine.time().realtime),
      pacer_(options_.frameCap, now()) {
    // nextShot_ walks this list from the front, so it has to be in time order; shots of equal time
    // keep the order they were given in.
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](const Shot& a, const Shot& b) { return a.time < b.time; });
    pressed_.reserve(kMaxPressedPointers);
}

double GameLoop::now() const {
    return frontend_.realClock() ? frontend_.clockSeconds() : fixedNow_;
}

bool GameLoop::turn() {
    // Half a frame of slack, so a run of S seconds on the fixed clock is S times the rate in
    // frames, whatever the float sums of the frame times.
    const double slack = 0.5 * pacer_.interval();
    // If realtime starts at 0 and grows by 1/60 s a frame, a run of 1 s has a slack of about
    // 0.008: after 59 frames 0.983 + 0.008 is still below 1, after 60 the run ends.
    if (quit_ || (options_.seconds && engine_.time().realtime + slack > *options_.seconds))
        return false;
    const double turnStart = now();
    if (const std::optional<glm::ivec2> screen = frontend_.screenSize()) {
        mapper_.setScreen(*screen, frontend_.pixelScale());
        engine_.system<engine::UiSystem>().setScreenSize(engine::Vec2(*screen));
    }

    if (paused()) frontend_.waitForEvent(kPausedWaitMs);
    // Both requests last for one turn, so one key press gives one toggle or one picture.
    screenshotAsked_ = fullscreenAsked_ = false;
    SDL_Event event;
    while (frontend_.nextEvent(event)) {
        const InputMapper::Commands commands = mapper_.map(event);
        for (int i = 0; i < commands.count; ++i)
            submit(commands.items[static_cast<std::size_t>(i)]);
    }
    if (fullscreenAsked_) frontend_.toggleFullscreen();
    frontend_.beginTurn();
    for (InputSource* source : sources_) source->feed(*this);

    const bool ran = runFrameIfDue();
    const bool watched = !options_.drawOnlyForScreenshots || screenshotDue() || screenshotAsked_;
    // A picture that was asked for is drawn even when no frame ran, since a screenshot reads back
    // what was just drawn.
    if (frontend_.draws() && watched &&
        (ran || frontend_.drawsEveryTurn() || paused() || screenshotAsked_))
        drawAndPresent(screenshotAsked_);
    // Nobody can close an offscreen window: without --seconds the run ends with its last shot.
    const bool offscreen = frontend_.draws() && !frontend_.realClock();
    if (offscreen && !options_.seconds && !options_.screenshots.empty() &&
        nextShot_ == options_.screenshots.size())
        quit_ = true;
    wait(turnStart);
    return true;
}

void GameLoop::submit(InputCommand c) {
    c.frame = engine_.time().frameCount + 1;
    if (onInput) onInput(c);
    auto& ui = engine_.system<engine::UiSystem>();
    switch (c.kind) {
        case Kind::PointerDown:
            if (paused()) {
                resume();  // the press that resumes is not the game's
                return;
            }
            if (!pressedByGame(c.pointerId) && pressed_.size() < kMaxPressedPointers)
                pressed_.push_back(c.pointerId);
            ui.pointerDown(c.pointerId, c.position);
            break;
        case Kind::PointerMove:
            if (!paused()) ui.pointerMove(c.pointerId, c.position);
            break;
        case Kind::PointerUp:
            // The game's own record of its presses, not the interface's: a press and its
            // release in one turn are both still queued there, and make a click.
            if (!pressedByGame(c.pointerId)) return;
            forgetPress(c.pointerId);
            ui.pointerUp(c.pointerId, c.position);
            break;
        case Kind::ActionDown:
            if (paused()) {
                if (c.action == engine::GameAction::Primary) resume();
                return;
            }
            engine_.system<engine::GameActions>().set(c.action, true);
            break;
        case Kind::ActionUp:
            engine_.system<engine::GameActions>().set(c.action, false);
            break;
        case Kind::Pause:
        case Kind::Background:
            // Nobody looks: the loop holds, and the game's pause menu waits for the return.
            engine_.system<engine::GameActions>().askPause();
            pause();
            break;
        case Kind::TogglePause:
            // The game's pause menu opens and closes with it; it resumes a held loop.
            if (paused()) {
                resume();
            } else {
                auto& actions = engine_.system<engine::GameActions>();
                actions.set(engine::GameAction::Pause, true);
                actions.set(engine::GameAction::Pause, false);
            }
            break;
        case Kind::ToggleFullscreen:
            fullscreenAsked_ = true;
            break;
        case Kind::Screenshot:
            screenshotAsked_ = true;
            break;
        case Kind::Quit:
            quit_ = true;
            break;
        case Kind::None:
            break;
    }
}

bool GameLoop::pressedByGame(int pointerId) const {
    return std::find(pressed_.begin(), pressed_.end(), pointerId) != pressed_.end();
}

void GameLoop::forgetPress(int pointerId) {
    std::erase(pressed_, pointerId);
}

void GameLoop::pause() {
    // A second request, such as Background after Pause, stops here, so the frontend is told once
    // per pause.
    if (pacer_.paused()) return;
    pacer_.pause();
    frontend_.setPaused(true);
}

void GameLoop::resume() {
    if (!pacer_.paused()) return;
    pacer_.resume(now());
    frontend_.setPaused(false);
}

bool GameLoop::runFrameIfDue() {
    // The fixed clock moves before the pacer is asked, so each unpaused turn finds a frame due.
    // While paused it stands still.
    if (!frontend_.realClock() && !paused()) fixedNow_ += pacer_.interval();
    const double real = pacer_.frameDue(now());
    if (real < 0.0) return false;
    // The fixed clock's frames are exactly one interval long, whatever its float sums.
    lastFrame_ = frontend_.realClock() ? real : frontend_.fixedFrameSeconds(pacer_.interval());
    // The game's own allocations: those of its frame, not the drawing's nor the driver's.
    const std::uint64_t allocationsBefore = options_.allocations ? options_.allocations() : 0;
    engine_.runFrame(lastFrame_);
    if (options_.allocations)
        frameAllocations_ = static_cast<long long>(options_.allocations() - allocationsBefore);
    if (onFrame) onFrame();
    return true;
}

// Shots that have come due since the last drawing all take this same picture. They are read before
// present(), while it is still the picture just drawn.
void GameLoop::drawAndPresent(bool screenshotAsked) {
    frontend_.draw(engine_, drawAlpha(now()), paused(), lastFrame_, frameAllocations_);
    while (screenshotDue()) takeScreenshot(options_.screenshots[nextShot_++].file);
    if (screenshotAsked) takeScreenshot(backend::Screenshot::freshName(options_.dataDir));
    frontend_.present();
}

bool GameLoop::screenshotDue() const {
    const std::vector<Shot>& shots = options_.screenshots;
    // The epsilon absorbs rounding in the summed game time: a shot set for 2.0 is taken at
    // 1.9999995.
    return nextShot_ < shots.size() && engine_.time().time + kShotEpsilon >= shots[nextShot_].time;
}

void GameLoop::takeScreenshot(const std::filesystem::path& file) {
    std::string error;
    const auto rows = [this](int first, int count, std::uint8_t* rgba) {
        frontend_.readRows(first, count, rgba);
    };
    if (!backend::Screenshot::save(file, frontend_.pictureSize(), rows, error)) {
        engine::warn("screenshot failed: " + error);
        ++failedShots_;
    }
}

void GameLoop::wait(double turnStart) {
    if (!frontend_.realClock()) return;
    // Without a drawing every turn there is nothing to do until the next game frame, so the loop
    // sleeps up to it. Otherwise it sleeps for what is left of the 4 ms minimum: 3 ms after a turn
    // that took 1 ms.
    if (!frontend_.drawsEveryTurn() && !paused())
        frontend_.sleep(pacer_.untilDue(now()));
    else
        frontend_.sleep(kMinTurnSeconds - (now() - turnStart));
}

std::vector<GameLoop::Shot> GameLoop::untakenScreenshots() const {
    // The list is sorted and taken from the front, so what remains starts at nextShot_.
    return {options_.screenshots.begin() + static_cast<std::ptrdiff_t>(nextShot_),
            options_.screenshots.end()};
}

float GameLoop::drawAlpha(double now) const {
    const engine::Time& t = engine_.time();
    if (t.fixedDeltaTime <= 0.0f) return 0.0f;
    // With an interpolation of 0.25, 0.005 s since the frame, a time scale of 1 and a step of 0.02
    // s, the result is 0.25 + 0.25 = 0.5. While paused sinceFrame() is 0, so the picture holds
    // still.
    const double ahead = pacer_.sinceFrame(now) * std::max(0.0f, t.timeScale) / t.fixedDeltaTime;
    return static_cast<float>(std::min(1.0, t.physicsInterpolation() + ahead));
}

}  // namespace backend
