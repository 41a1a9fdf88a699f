#include "race/GameStatusManager.h"

#include <algorithm>

#include "effects/EmojiManager.h"
#include "engine/ui/Image.h"
#include "race/RatingPicture.h"
#include "race/ScoreMath.h"

void GameStatusManager::onEnable() {
    const EmojiManager* emoji = EmojiManager::emojiManagerInstance.get();
    if (!emoji) return;
    const auto& pictures = emoji->onHitEmojiTexture;
    const int last = std::max(0, static_cast<int>(pictures.size()) - 1);
    const int rating = std::clamp(emoji->currentEmojiNumber, 0, last);

    engine::Preferences& prefs = engine().prefs();
    const int sum = saturatingAdd(prefs.getInt(kRatingSumKey, 0), rating);
    {
        // Saved together: a kill between them would leave a sum without its run and inflate
        // the average.
        const engine::Preferences::Batch rated(prefs);
        prefs.setInt(kRatingSumKey, sum);
        prefs.setInt(kRatedRunsKey, saturatingAdd(prefs.getInt(kRatedRunsKey, 0), 1));
    }
    int count = prefs.getInt(kRatedRunsKey, 0);
    if (count <= 0) count = 1;  // no division by nothing, nor by a crafted negative count

    if (engine::Image* current = playerCurrentTexture.get())
        showRatingPicture(*current, pictures, rating);
    if (engine::Image* average = gameStatusTexture.get())
        showRatingPicture(*average, pictures, sum / count);
}
