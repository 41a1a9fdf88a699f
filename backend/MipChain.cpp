/*
 * Averages blocks of texels on the CPU to make one mip level from the one above it.
 */
#include "backend/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace backend {

// `above` must not point into below.texels, since the resize may move or overwrite it.
void halveLevel(const std::uint8_t* above, int width, int height, int channels, MipLevel& below) {
    below.width = std::max(1, width / 2);
    below.height = std::max(1, height / 2);
    below.channels = channels;
    below.texels.resize(static_cast<std::size_t>(below.width) * below.height * channels);
    // A level one texel thin averages the pair along its length only.
    const int dx = width > 1 ? 1 : 0;
    const int dy = height > 1 ? 1 : 0;
    auto at = [&](int x, int y, int c) {
        return above[(static_cast<std::size_t>(y) * width + x) * channels + c];
    };
    std::uint8_t* out = below.texels.data();
    for (int y = 0; y < below.height; ++y)
        for (int x = 0; x < below.width; ++x)
            for (int c = 0; c < channels; ++c) {
                // Width 5 gives two texels reading columns 0 to 3, and the odd last column is
                // dropped.
                const int sx = 2 * x * dx, sy = 2 * y * dy;
                // Adding 2 before dividing rounds: a sum of 6 gives 2, not 1.
                const int sum = at(sx, sy, c) + at(sx + dx, sy, c) + at(sx, sy + dy, c) +
                                at(sx + dx, sy + dy, c);
                *out++ = static_cast<std::uint8_t>((sum + 2) / 4);
            }
}

}  // namespace backend
