#pragma once
// Pictures of the window as PNG files. The picture is read and packed a band of rows at a time,
// so a shot of a large screen costs a few rows of memory beyond the packed file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace backend {

class Screenshot {
public:
    // Fills `rgba` with `count` rows of the picture from row `first` (row 0 at the top).
    using RowReader = std::function<void(int first, int count, std::uint8_t* rgba)>;

    // A picture of `size` pixels, read with `rows`, written whole or not at all. False, with the
    // reason, when the file cannot be written (a full disk, a folder in the way).
    static bool save(const std::filesystem::path& file, const glm::ivec2& size,
                     const RowReader& rows, std::string& error);
    // A fresh name in `folder` for a picture taken with the screenshot key:
    // skidra-<date>-<time>.png, with a number added when that is taken.
    static std::filesystem::path freshName(const std::filesystem::path& folder);
};

}  // namespace backend
