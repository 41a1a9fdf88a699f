#pragma once
// The game's window and its GL context. OpenGL ES 3.0 where the system offers it, else desktop
// OpenGL 3.3 core; both run the same shaders behind the version line chosen here. Without a
// display the window can live on SDL's offscreen driver (for screenshots in CI); that is only
// chosen when the caller allows it, so a player without a display gets a clear error instead
// of an invisible window.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "backend/Surface.h"

struct SDL_Window;

namespace backend {

class Window : public Surface {
public:
    static constexpr int kDefaultWidth = 540;  // portrait, like the phones the game is made for
    static constexpr int kDefaultHeight = 960;

    struct Options {
        bool fullscreen = false;
        bool vsync = true;
        bool allowOffscreen = false;  // no display: draw into SDL's offscreen driver
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        bool fitDisplay = false;      // shrink the size to the display's usable area
        bool desktopGlFirst = false;  // desktop OpenGL before ES: its queries count fragments
    };
    // Room kept above a fitted window for the title bar the window manager adds.
    static constexpr int kTitleBarAllowance = 40;

    // `wanted`, or when it does not fit in `room` the largest size of its shape that does.
    static glm::ivec2 fitInside(glm::ivec2 wanted, glm::ivec2 room);

    // Null, with the reason in `error` (one line), when there is no display or no usable GL.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    glm::ivec2 drawableSize() const override;
    // Drawable pixels per window unit, for mouse positions.
    glm::vec2 pixelScale() const;
    bool gles() const { return gles_; }
    const char* glslVersionLine() const override;
    bool offscreen() const { return offscreen_; }
    // The GL version and renderer, for the log.
    std::string describe() const;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    // Adaptive sync where the driver has it, else plain sync; off when `on` is false.
    void setVsync(bool on);
    void swap();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool offscreen_ = false;
    bool fullscreen_ = false;
};

}  // namespace backend
