#pragma once
// Pictures of the window as PNG files.
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace backend {

class Screenshot {
public:
    // RGBA rows from the top, written whole or not at all. False, with the reason, when the
    // file cannot be written (a full disk, a folder in the way).
    static bool save(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba,
                     const glm::ivec2& size, std::string& error);
    // A fresh name in `folder` for a picture taken with the screenshot key:
    // skidra-<date>-<time>.png, with a number added when that is taken.
    static std::filesystem::path freshName(const std::filesystem::path& folder);
};

}  // namespace backend
