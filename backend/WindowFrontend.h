#pragma once
// The real frontend: SDL, the game's window and its renderer, the debug panel, the sound
// device and the game pads. On SDL's offscreen driver nobody watches, so the game runs on the
// fixed frame clock there, one frame a turn, as headless runs do: a picture at a game time is
// the same on a fast and a slow machine.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backend/Frontend.h"
#include "backend/GamePads.h"
#include "backend/Window.h"

namespace engine {
class Engine;
}

namespace backend {

class AudioOutput;
class DebugPanel;
class Renderer;

class WindowFrontend : public Frontend {
public:
    struct Options {
        Window::Options window;
        bool audio = true;                  // open a sound device at all
        bool debug = false;                 // the debug panel
        std::filesystem::path cacheFolder;  // where start-up work is kept (empty: nowhere)
        int msaaSamples = -1;               // 0, 2 or 4; -1: chosen from the driver
        float renderScale = -1.0f;          // the scene's size to the window's; -1: chosen
    };

    // Null, with one line in `error`, when SDL, the window or the renderer cannot start.
    static std::unique_ptr<WindowFrontend> open(engine::Engine& engine, const Options& options,
                                                std::string& error);
    ~WindowFrontend() override;

    // Called with the new state after F11 switched it.
    std::function<void(bool fullscreen)> onFullscreenChanged;
    GamePads& pads() { return *pads_; }

    std::optional<glm::ivec2> screenSize() const override;
    engine::Vec2 pixelScale() const override;
    bool nextEvent(SDL_Event& event) override;
    void waitForEvent(int ms) override;
    void beginTurn() override;
    bool realClock() const override;
    double clockSeconds() const override;
    void sleep(double seconds) override;
    bool draws() const override { return true; }
    bool drawsEveryTurn() const override;
    void draw(engine::Engine& engine, float alpha, bool paused, double frameSeconds,
              long long allocations) override;
    glm::ivec2 pictureSize() const override;
    void readRows(int first, int count, std::uint8_t* rgba) const override;
    void present() override;
    void toggleFullscreen() override;
    void setPaused(bool paused) override;
    // Closes the window as its close button would: the quit goes through the loop's input.
    void requestQuit();
    // The player's window settings, at once (fullscreen tells onFullscreenChanged as F11 does).
    void applySettings(bool fullscreen, bool vsync, int msaaSamples);
    // A page is closed by its browser, not by the game.
#ifdef __EMSCRIPTEN__
    bool canQuit() const {
        return false;
    }
#else
    bool canQuit() const {
        return true;
    }
#endif

private:
    // Declared first, so SDL goes last, after everything that uses it.
    struct SdlSession {
        SdlSession();
        ~SdlSession();
        SdlSession(const SdlSession&) = delete;
        SdlSession& operator=(const SdlSession&) = delete;
        bool ok;
    };

    WindowFrontend();
    SdlSession sdl_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<DebugPanel> panel_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<GamePads> pads_;
    bool vsync_ = true;
};

}  // namespace backend
