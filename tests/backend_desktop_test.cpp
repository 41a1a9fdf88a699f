// What the desktop sees of the game: its icon, and the size its window opens at.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "backend/AppIcon.h"
#include "backend/Window.h"

namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel at(const std::vector<std::uint8_t>& pixels, int side, float x, float y) {
    const std::size_t i = (std::size_t(y * float(side)) * side + std::size_t(x * float(side))) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

}  // namespace

TEST(AppIcon, EverySizeShowsTheSameTileSkyRoadAndRedCar) {
    for (const int side : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(side);
        const std::vector<std::uint8_t> pixels = backend::appIconPixels(side);
        ASSERT_EQ(pixels.size(), std::size_t(side) * side * 4);
        // The rounded tile leaves its corners clear and fills its middle.
        EXPECT_EQ(at(pixels, side, 0.0f, 0.0f).a, 0);
        EXPECT_EQ(at(pixels, side, 0.99f, 0.99f).a, 0);
        const Pixel sky = at(pixels, side, 0.5f, 0.12f);
        EXPECT_EQ(sky.a, 255);
        EXPECT_GT(sky.b, sky.r);                          // a night-blue top
        const Pixel car = at(pixels, side, 0.5f, 0.71f);  // between the lights
        EXPECT_GT(car.r, 150);
        EXPECT_LT(car.g, 110);  // a red body
        const Pixel grass = at(pixels, side, 0.15f, 0.6f);
        EXPECT_GT(grass.g, grass.r);
    }
}

TEST(AppIcon, TheSvgDrawsTheSameShapesAsThePixels) {
    const std::string svg = backend::appIconSvg();
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 512 512\""), std::string::npos);
    const auto count = [&](const std::string& pattern) {
        const std::regex re(pattern);
        return std::distance(std::sregex_iterator(svg.begin(), svg.end(), re),
                             std::sregex_iterator());
    };
    EXPECT_GT(count("<polygon "), 5);
    EXPECT_GT(count("<rect "), 8);
    // Every blend referred to is defined.
    EXPECT_EQ(count("fill=\"url\\(#g[0-9]+\\)\""), count("<linearGradient id=\"g[0-9]+\""));
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(WindowSize, ASizeThatDoesNotFitTheUsableAreaShrinksKeepingItsShape) {
    struct Case {
        glm::ivec2 wanted, room, got;
    };
    const Case cases[] = {
        // The default portrait window on a 768-pixel screen with a panel and a title bar.
        {{540, 960}, {1366, 768 - 27 - backend::Window::kTitleBarAllowance}, {394, 701}},
        {{540, 960}, {1920, 1040}, {540, 960}},   // fits: as asked
        {{540, 960}, {400, 2000}, {400, 711}},    // too narrow
        {{1280, 720}, {1024, 600}, {1024, 576}},  // landscape
        {{540, 960}, {0, 0}, {540, 960}},         // no usable area known: as asked
        {{540, 960}, {540, 960}, {540, 960}},     // exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room.x) + "x" + std::to_string(c.room.y));
        EXPECT_EQ(backend::Window::fitInside(c.wanted, c.room), c.got);
    }
}
