#include "race/PlayerHitCounter.h"

#include <algorithm>
#include <string>

#include "effects/EmojiManager.h"
#include "engine/ui/Text.h"
#include "platform/Haptics.h"
#include "race/ScoreManager.h"

void PlayerHitCounter::onCreate() {
    playerHitCountInstance = this;
    registerMethod("LooseHittedCount", [this] { LooseHittedCount(); });
}

void PlayerHitCounter::onStart() {
    const EmojiManager* emoji = EmojiManager::emojiManagerInstance.get();
    // With 5 hit textures a streak of 3 pays 3 points and a streak of 8 pays 5; with no emoji
    // manager the cap is 0 and hits add nothing.
    MAX_HIT = emoji ? static_cast<int>(emoji->onHitEmojiTexture.size()) : 0;
}

void PlayerHitCounter::SetPlayerHittingCounts(bool isHitting) {
    if (!isHitting) return;
    // A miss still waiting under this name is dropped, so it can't shorten the streak this hit
    // extends.
    cancelInvoke("LooseHittedCount");
    ++playerHitCounts;
    ++totalHitCounts;
    showCount("Hits = ");
    showEmoji();
    if (ScoreManager* score = ScoreManager::instance.get())
        score->IncrementScoreBy(std::min(playerHitCounts, MAX_HIT));
    platform::Haptics::current().light();
}

void PlayerHitCounter::LooseHittedCount() {
    if (playerHitCounts <= 0) return;
    --playerHitCounts;
    showEmoji();
    showCount(" Hit = ");
    engine::log("Misssssssed");
}

void PlayerHitCounter::ResetHittingCounts() {
    playerHitCounts = 0;
    showEmoji();
    showCount("Hits = ");
}

void PlayerHitCounter::showCount(const char* prefix) {
    if (engine::Text* label = ui.get()) label->text = prefix + std::to_string(playerHitCounts);
}

void PlayerHitCounter::showEmoji() {
    // Each change starts its own routine; one started by an earlier change runs on.
    if (EmojiManager* emoji = EmojiManager::emojiManagerInstance.get())
        startRoutine(emoji->OnHitShowEmoji(playerHitCounts));
}
