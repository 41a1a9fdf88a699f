#pragma once
// The game's icon: a car seen from behind on a road that runs to a sunset horizon. One list of
// flat shapes draws it, so the pictures at every size, the SVG and the window's icon agree.
#include <cstdint>
#include <string>
#include <vector>

namespace backend {

// The icon `side` pixels square, RGBA with straight alpha, the top row first.
std::vector<std::uint8_t> appIconPixels(int side);

// The same icon as an SVG document, 512 units square.
std::string appIconSvg();

}  // namespace backend
