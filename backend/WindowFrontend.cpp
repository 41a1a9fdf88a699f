#include "backend/WindowFrontend.h"

#include <SDL.h>

#include "backend/AudioOutput.h"
#include "backend/DebugPanel.h"
#include "backend/MotionInterpolator.h"
#include "backend/Renderer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"

namespace backend {

// Zero flags start no SDL subsystem. The result is kept in `ok` because a constructor cannot
// return it and open() has to report it.
WindowFrontend::SdlSession::SdlSession() : ok(SDL_Init(0) == 0) {}
WindowFrontend::SdlSession::~SdlSession() {
    SDL_Quit();
}

// Defined here, not in the header, because the unique_ptr members need the complete types that the
// header only forward-declares.
WindowFrontend::WindowFrontend() = default;
WindowFrontend::~WindowFrontend() = default;

std::unique_ptr<WindowFrontend> WindowFrontend::open(engine::Engine& engine, const Options& options,
                                                     std::string& error) {
    std::unique_ptr<WindowFrontend> f(new WindowFrontend());
    if (!f->sdl_.ok) {
        error = SDL_GetError();
        return nullptr;
    }
    f->window_ = Window::open(options.window, error);
    if (!f->window_) return nullptr;
    f->vsync_ = options.window.vsync;
    f->renderer_ = std::make_unique<Renderer>(
        *f->window_,
        Renderer::Options{options.cacheFolder, options.msaaSamples, options.renderScale, {}});
    if (!f->renderer_->init(error)) {
        error = "the renderer cannot start (" + error + ")";
        return nullptr;
    }
    if (options.debug) {
        f->panel_ = std::make_unique<DebugPanel>(*f->window_);
        std::string panelError;
        if (!f->panel_->init(panelError)) {
            engine::warn(panelError);
            f->panel_.reset();
        }
    }
    if (options.audio) f->audio_ = std::make_unique<AudioOutput>(engine.system<engine::Audio>());
    f->pads_ = std::make_unique<GamePads>();
    return f;
}

std::optional<glm::ivec2> WindowFrontend::screenSize() const {
    return window_->drawableSize();
}

engine::Vec2 WindowFrontend::pixelScale() const {
    return window_->pixelScale();
}

bool WindowFrontend::nextEvent(SDL_Event& e) {
    while (SDL_PollEvent(&e)) {
        if (panel_ && panel_->handle(e)) continue;
        // SDL puts a device index in `which` when a pad is added, but an instance id when one is
        // removed.
        if (e.type == SDL_CONTROLLERDEVICEADDED) pads_->added(e.cdevice.which);
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) pads_->removed(e.cdevice.which);
        return true;
    }
    return false;
}

void WindowFrontend::waitForEvent(int ms) {
    // With a null event SDL leaves the event in the queue, so nextEvent() still gets it.
    SDL_WaitEventTimeout(nullptr, ms);
}

void WindowFrontend::beginTurn() {
    pads_->update();
}

bool WindowFrontend::realClock() const {
    return !window_->offscreen();
}

double WindowFrontend::clockSeconds() const {
    // The counter's zero point is arbitrary, so only differences between two readings mean
    // anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowFrontend::sleep(double seconds) {
    // Cut to whole milliseconds: 0.0167 s sleeps 16 ms. The test keeps a negative time from being
    // converted to an unsigned one.
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

// Without vsync (or without a display) the loop draws with the game frames only.
bool WindowFrontend::drawsEveryTurn() const {
    return vsync_ && !window_->offscreen();
}

void WindowFrontend::draw(engine::Engine& engine, float alpha, bool paused, double frameSeconds,
                          long long allocations) {
    renderer_->draw(engine, &engine.system<MotionInterpolator>(), alpha, paused);
    if (panel_) panel_->draw(engine, renderer_->stats(), frameSeconds, allocations);
}

glm::ivec2 WindowFrontend::pictureSize() const {
    return window_->drawableSize();
}

void WindowFrontend::readRows(int first, int count, std::uint8_t* rgba) const {
    renderer_->readRows(first, count, rgba);
}

void WindowFrontend::present() {
    window_->swap();
}

void WindowFrontend::applySettings(bool fullscreen, bool vsync, int msaaSamples) {
    if (fullscreen != window_->fullscreen()) toggleFullscreen();
    if (vsync != vsync_) {
        window_->setVsync(vsync);
        vsync_ = vsync;
    }
    renderer_->setMsaaSamples(msaaSamples);
}

void WindowFrontend::requestQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void WindowFrontend::toggleFullscreen() {
    window_->setFullscreen(!window_->fullscreen());
    if (onFullscreenChanged) onFullscreenChanged(window_->fullscreen());
}

void WindowFrontend::setPaused(bool paused) {
    if (audio_) audio_->setPaused(paused);
}

}  // namespace backend
