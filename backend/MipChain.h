#pragma once

#include <cstdint>
#include <vector>

namespace backend {

// Mip levels made on the CPU: software drivers compile a blit shader for glGenerateMipmap, which
// cost the first frame tens of milliseconds.
struct MipLevel {
    int width = 0;
    int height = 0;
    int channels = 4;                  // RGBA8, or 1: one byte a texel
    std::vector<std::uint8_t> texels;  // rows top to bottom
};

// The level below `above` (width x height, of `channels` bytes a texel): half each side, at least
// one texel, each texel the rounded mean of the block of up to 2x2 texels it covers.
void halveLevel(const std::uint8_t* above, int width, int height, int channels, MipLevel& below);

}  // namespace backend
