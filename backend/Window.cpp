#include "backend/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "backend/AppIcon.h"
#include "backend/Gl.h"

namespace backend {

namespace {

constexpr const char* kTitle = "Skidra";
constexpr const char* kOffscreenDriver = "offscreen";
constexpr const char* kDummyDriver = "dummy";
constexpr int kIconSide = 64;  // the window managers scale it for their title bars and switchers

struct ContextKind {
    bool gles;
    int major;
    int minor;
    const char* versionLine;
};
// First choice first: the phones' API, then the desktop one with the same features.
constexpr ContextKind kContextKinds[] = {
    {true, 3, 0, "#version 300 es\n"},
    {false, 3, 3, "#version 330 core\n"},
};

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

void setIcon(SDL_Window* window) {
    std::vector<std::uint8_t> pixels = appIconPixels(kIconSide);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSide, kIconSide, 32,
                                                           kIconSide * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

bool isWindowless(const char* driver) {
    return driver &&
           (std::strcmp(driver, kOffscreenDriver) == 0 || std::strcmp(driver, kDummyDriver) == 0);
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options, std::string& error) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    if (!driverChosen && !hasDisplay()) {
        // Nothing to probe: SDL would try each driver in turn and its libraries would print
        // their own complaints. A console's KMS/DRM display is still there via SDL_VIDEODRIVER.
        if (!options.allowOffscreen) {
            error = "no display to open a window on";
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, kOffscreenDriver);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->offscreen_ = isWindowless(driver);
    // SDL falls back to a windowless driver on its own; a player must not get an invisible game.
    if (w->offscreen_ && !driverChosen && !options.allowOffscreen) {
        error = "no display to open a window on";
        return nullptr;
    }

    // A size nobody asked for shrinks, its shape kept, to what the desktop leaves free.
    glm::ivec2 size{options.width, options.height};
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable{};
    if (options.fitDisplay && !w->offscreen_ && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const glm::ivec2 room{usable.w, usable.h - kTitleBarAllowance};
        size = fitInside(size, room);
        x = usable.x + (usable.w - size.x) / 2;
        y = usable.y + kTitleBarAllowance + (room.y - size.y) / 2;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string tried;
    ContextKind kinds[std::size(kContextKinds)];
    std::copy(std::begin(kContextKinds), std::end(kContextKinds), kinds);
    if (options.desktopGlFirst) std::reverse(std::begin(kinds), std::end(kinds));
    for (const ContextKind& kind : kinds) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            kind.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The scene is drawn into its own multisampled target; the window needs only colour.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        w->window_ = SDL_CreateWindow(kTitle, x, y, size.x, size.y, flags);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
        const int need = kind.major * 10 + kind.minor;
        if (w->context_ && epoxy_gl_version() >= need && epoxy_is_desktop_gl() != kind.gles) {
            w->gles_ = kind.gles;
            w->fullscreen_ = options.fullscreen;
            w->setVsync(options.vsync);
            setIcon(w->window_);
            return w;
        }
        tried += std::string(tried.empty() ? "" : "; ") + (kind.gles ? "OpenGL ES " : "OpenGL ") +
                 std::to_string(kind.major) + "." + std::to_string(kind.minor) + ": " +
                 (w->context_ ? "too old" : SDL_GetError());
        if (w->context_) SDL_GL_DeleteContext(w->context_);
        if (w->window_) SDL_DestroyWindow(w->window_);
        w->context_ = nullptr;
        w->window_ = nullptr;
    }
    error = "no usable OpenGL (" + tried + ")";
    return nullptr;
}

glm::ivec2 Window::fitInside(glm::ivec2 wanted, glm::ivec2 room) {
    if (room.x <= 0 || room.y <= 0 || (wanted.x <= room.x && wanted.y <= room.y)) return wanted;
    const double scale = std::min(double(room.x) / wanted.x, double(room.y) / wanted.y);
    return {std::max(1, int(wanted.x * scale)), std::max(1, int(wanted.y * scale))};
}

// The context goes before its window, and both before the subsystem. Either may be null after a
// failed open.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// Pixels per window unit on each axis: a window 1280 wide with a drawable of 2560 gives 2. A size
// of zero gives 1 and avoids the division.
glm::vec2 Window::pixelScale() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::ivec2 d = drawableSize();
    return {w > 0 ? float(d.x) / float(w) : 1.0f, h > 0 ? float(d.y) / float(h) : 1.0f};
}

const char* Window::glslVersionLine() const {
    for (const ContextKind& k : kContextKinds)
        if (k.gles == gles_) return k.versionLine;
    return kContextKinds[0].versionLine;
}

std::string Window::describe() const {
    auto str = [](GLenum name) {
        // glGetString gives null when no context is current, and a std::string cannot be built
        // from null.
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " on " + str(GL_RENDERER) + " (" + SDL_GetCurrentVideoDriver() + ")";
}

// The flag changes only when SDL reports success, so after a failure the same request is tried
// again and not taken as done.
void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

// The swap interval applies to the current context, so open calls this only after creating one. If
// adaptive sync is refused, ordinary sync is used.
void Window::setVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // -1 is adaptive sync: a late frame tears instead of waiting a whole refresh.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace backend
