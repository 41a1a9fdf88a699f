#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// RGBA8 pixels, row 0 at the top. Made in code or decoded from a file we ship. A texture made
// by later() is painted on first use, so a picture nobody draws (a headless run draws none) is
// never painted; the renderer paints it as it uploads it, and may let its pixels go after.
class Texture {
public:
    using Painter = std::function<void(Texture&)>;

    Texture() = default;
    Texture(int width, int height, std::string name = {});
    // Of this size, its pixels white until `painter` paints them, on the first paint().
    static std::shared_ptr<Texture> later(int width, int height, std::string name, Painter painter);

    std::string name;
    int width = 0;
    int height = 0;
    // width * height * 4 once painted. A texture of later() fills them on first use: call
    // paint() before reading them directly (pixel() and setPixel() paint on their own).
    mutable std::vector<std::uint8_t> pixels;
    bool repeat = true;  // wrap mode; false clamps to the edge
    bool smooth = true;  // linear filtering with mipmaps; false is nearest
    // With smooth: false makes no smaller levels, for a texture only ever read at its first.
    bool mipmaps = true;
    // Every texel is white, only its alpha varies (shapes tinted where drawn): the renderer
    // keeps the alpha alone.
    bool whiteWithAlpha = false;

    void setPixel(int x, int y, const Vec4& rgba);
    Vec4 pixel(int x, int y) const;

    // Runs the painter unless the pixels are there. The pixels are the painter's cache, so this
    // is const; only later() makes painters, and it makes its textures non-const.
    void paint() const;
    bool painted() const { return !painter_ || !pixels.empty(); }
    // Lets the pixels of a texture of later() go, to be painted again should they be wanted.
    void forgetPixels() const;

private:
    Painter painter_;
};

}  // namespace engine
