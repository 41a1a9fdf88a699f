#pragma once
// What the renderer draws into: the desktop's window or the browser's canvas, with its GL
// context current.
#include <glm/vec2.hpp>

namespace backend {

class Surface {
public:
    virtual ~Surface() = default;
    // Pixels to draw into (more than the window's size on high-density screens).
    virtual glm::ivec2 drawableSize() const = 0;
    // The first line of every shader: "#version 300 es" or "#version 330 core", with its newline.
    virtual const char* glslVersionLine() const = 0;
};

}  // namespace backend
