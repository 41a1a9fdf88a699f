#include "backend/Screenshot.h"

#include <stb/stb_image_write.h>

#include <ctime>

#include "engine/AtomicFile.h"
#include "engine/Quoted.h"

namespace backend {

namespace {
constexpr int kChannels = 4;
constexpr std::size_t kStampLength = 32;
}  // namespace

bool Screenshot::save(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba,
                      const glm::ivec2& size, std::string& error) {
    // Encoded in memory, then written with every write checked: the PNG writer's own file
    // output does not check its writes, so a full disk gave a truncated picture and no error.
    std::string png;
    const auto append = [](void* context, void* data, int bytes) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(bytes));
    };
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, kChannels, rgba.data(),
                                size.x * kChannels)) {
        error = "cannot encode the picture for " + engine::quotePath(file);
        return false;
    }
    return engine::writeFileAtomically(file, png, error);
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
