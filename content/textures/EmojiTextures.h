#pragma once
#include <memory>
#include <vector>

#include "engine/Texture.h"

namespace content {

// The number of emoji pictures: the top of the hit streak and of the points per hit.
inline constexpr int kEmojiCount = 6;

// Round faces from bored to ecstatic, bold enough to read at a thumbnail's size: picture k - 1
// stands for a streak of k hits.
const std::vector<std::shared_ptr<const engine::Texture>>& emojiPictures();

}  // namespace content
