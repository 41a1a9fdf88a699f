// Writes the game's icon into an icon theme's folders: OUT/hicolor/NxN/apps/skidra.png for
// each size a desktop asks for, and OUT/hicolor/scalable/apps/skidra.svg.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "backend/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skidra-make-icons OUT\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path theme = fs::path(argv[1]) / "hicolor";
    constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    for (const int side : kSizes) {
        const fs::path folder =
            theme / (std::to_string(side) + "x" + std::to_string(side)) / "apps";
        fs::create_directories(folder);
        const fs::path file = folder / "skidra.png";
        if (!stbi_write_png(file.c_str(), side, side, 4, backend::appIconPixels(side).data(),
                            side * 4)) {
            std::fprintf(stderr, "skidra-make-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    const fs::path scalable = theme / "scalable" / "apps";
    fs::create_directories(scalable);
    std::ofstream svg(scalable / "skidra.svg", std::ios::binary);
    svg << backend::appIconSvg();
    if (!svg.flush()) {
        std::fprintf(stderr, "skidra-make-icons: cannot write the SVG\n");
        return 1;
    }
    return 0;
}
