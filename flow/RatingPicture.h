#pragma once
// The rating picture an index selects. The index comes from stored statistics, which a damaged
// or crafted save can put anywhere, so it is clamped to the pictures; with no pictures there is
// nothing to show.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Texture.h"

inline std::shared_ptr<const engine::Texture> ratingPicture(
    const std::vector<std::shared_ptr<const engine::Texture>>& pictures, long long index) {
    if (pictures.empty()) return nullptr;
    const long long last = static_cast<long long>(pictures.size()) - 1;
    return pictures[static_cast<std::size_t>(std::clamp(index, 0LL, last))];
}
