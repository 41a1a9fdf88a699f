// The window a drawing benchmark renders into: SDL's offscreen driver, no vsync, a fixed size.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/Window.h"

namespace bench {

// `desktopGl`: ask for a desktop GL context first (for the queries GLES does not have).
inline std::unique_ptr<backend::Window> openOffscreenWindow(int width, int height, bool desktopGl,
                                                            std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_Init(0);
    backend::Window::Options options;
    options.allowOffscreen = true;
    options.vsync = false;
    options.width = width;
    options.height = height;
    options.desktopGlFirst = desktopGl;
    return backend::Window::open(options, error);
}

}  // namespace bench
