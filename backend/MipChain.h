#pragma once

#include <cstdint>
#include <vector>

namespace backend {

// Mip levels made on the CPU: software drivers compile a blit shader for glGenerateMipmap, which
// cost the first frame tens of milliseconds.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> texels;  // RGBA8, rows top to bottom
};

// The level below `above` (width x height RGBA8): half each side, at least one texel, each texel
// the rounded mean of the block of up to 2x2 texels it covers.
void halveLevel(const std::uint8_t* above, int width, int height, MipLevel& below);

}  // namespace backend
