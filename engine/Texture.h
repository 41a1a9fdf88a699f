#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// RGBA8 pixels, row 0 at the top. Made in code or decoded from a file we ship.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, std::string name = {});

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    bool repeat = true;                // wrap mode; false clamps to the edge
    bool smooth = true;                // linear filtering with mipmaps; false is nearest

    void setPixel(int x, int y, const Vec4& rgba);
    Vec4 pixel(int x, int y) const;

    // Decodes a PNG or JPEG; an empty texture and a log line when the file cannot be read.
    static Texture load(const std::string& path);
};

}  // namespace engine
