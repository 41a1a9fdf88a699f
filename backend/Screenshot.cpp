#include "backend/Screenshot.h"

#include <stb/stb_image_write.h>

#include <ctime>

namespace backend {

namespace {
constexpr int kChannels = 4;
constexpr std::size_t kStampLength = 32;
}  // namespace

bool Screenshot::save(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba,
                      const glm::ivec2& size, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (stbi_write_png(file.c_str(), size.x, size.y, kChannels, rgba.data(), size.x * kChannels))
        return true;
    error = "cannot write " + file.string();
    return false;
}

std::filesystem::path Screenshot::freshName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[kStampLength];
    std::strftime(stamp, sizeof stamp, "skidra-%Y%m%d-%H%M%S", &local);
    for (int i = 1;; ++i) {
        std::string name = stamp;
        if (i > 1) name.append("-").append(std::to_string(i));
        name.append(".png");
        if (!std::filesystem::exists(folder / name)) return folder / name;
    }
}

}  // namespace backend
