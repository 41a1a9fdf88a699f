#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Texture.h"
#include "engine/ui/Image.h"

// A rating picture picked by a stored or computed index: the index is held to the list, so a
// crafted save never reads past it, and an empty list gives no picture.
inline std::shared_ptr<const engine::Texture> ratingPicture(
    const std::vector<std::shared_ptr<const engine::Texture>>& pictures, long long index) {
    if (pictures.empty()) return nullptr;
    const long long last = static_cast<long long>(pictures.size()) - 1;
    return pictures[static_cast<std::size_t>(std::clamp(index, 0LL, last))];
}

// Shows the picture on `image`, or hides the image when there is none.
inline void showRatingPicture(engine::Image& image,
                              const std::vector<std::shared_ptr<const engine::Texture>>& pictures,
                              long long index) {
    std::shared_ptr<const engine::Texture> picture = ratingPicture(pictures, index);
    image.setEnabled(picture != nullptr);
    if (picture) image.setTexture(std::move(picture));
}
