#pragma once
// The browser's frontend: the page's canvas and its WebGL 2 context at the device's pixel ratio,
// its touches, mouse, keys and game pads as SDL's events (so the one input mapping serves both
// builds), Web Audio, and the loop on the browser's animation frames. The page's own script
// (web/page.js) makes the canvas, mounts the saves and resumes the sound on the first press.
//
// One turn of the loop runs at each animation frame, on the real clock; the page can ask for
// the fixed frame clock instead (one game frame a turn, as headless runs), so a run in the
// browser reaches the very state a headless run reaches for the same seed and input.
#include <SDL_events.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backend/Frontend.h"
#include "backend/Surface.h"

namespace engine {
class Engine;
}

namespace backend {

class Renderer;
class WebAudioOutput;

class WebFrontend : public Frontend, public Surface {
public:
    static constexpr const char* kCanvas = "#canvas";
    static constexpr int kMaxPads = 4;

    struct Options {
        bool audio = true;
        std::filesystem::path cacheFolder;  // where start-up work is kept (empty: nowhere)
        int msaaSamples = -1;               // 0, 2 or 4; -1: chosen from the driver
        float renderScale = -1.0f;          // the scene's size to the window's; -1: chosen
    };

    // Null, with one line in `error`, when there is no WebGL 2 or the renderer cannot start.
    static std::unique_ptr<WebFrontend> open(engine::Engine& engine, const Options& options,
                                             std::string& error);
    ~WebFrontend() override;

    // Runs `turn` at every animation frame until it returns false, then calls `ended` once. It
    // returns to the browser at once: nothing after it in the caller runs, and what the caller
    // holds on its stack stays in place for the loop.
    void run(std::function<bool()> turn, std::function<void()> ended);
    // Tells the page the run is over, with its exit code.
    static void tellEnded(int code);
    // A vibration of `ms` milliseconds where the device has a motor.
    static void vibrate(int ms);

    std::optional<glm::ivec2> screenSize() const override { return drawable_; }
    engine::Vec2 pixelScale() const override { return engine::Vec2(ratio_); }
    bool nextEvent(SDL_Event& event) override;
    void beginTurn() override;
    bool realClock() const override { return !fixedClock_; }
    double clockSeconds() const override;
    bool draws() const override { return true; }
    bool drawsEveryTurn() const override { return true; }
    void draw(engine::Engine& engine, float alpha, bool paused, double frameSeconds,
              long long allocations) override;
    glm::ivec2 pictureSize() const override { return drawable_; }
    void readRows(int first, int count, std::uint8_t* rgba) const override;
    void present() override;
    void toggleFullscreen() override;
    void setPaused(bool paused) override;

    glm::ivec2 drawableSize() const override { return drawable_; }
    const char* glslVersionLine() const override { return "#version 300 es\n"; }

    // From the page's events (the callbacks of <emscripten/html5.h>).
    void push(const SDL_Event& event) { events_.push_back(event); }
    // The canvas follows its box on the page, in device pixels.
    void layout();
    // One animation frame's turn (the loop's callback).
    void runTurn();

private:
    WebFrontend();
    void listen();
    void samplePads();

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<WebAudioOutput> audio_;
    std::deque<SDL_Event> events_;
    glm::ivec2 drawable_{1, 1};
    float ratio_ = 1.0f;
    bool fixedClock_ = false;
    bool shown_ = false;  // the page told of the first picture
    std::function<bool()> turn_;
    std::function<void()> ended_;
    struct Pad {
        bool connected = false;
        std::uint32_t buttons = 0;  // SDL's controller buttons held, one bit each
        std::int16_t leftX = 0;
    };
    Pad pads_[kMaxPads];
};

}  // namespace backend
