#pragma once
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"

class PlayerController;

// Emoji reactions to the hit streak. It places the (hidden) emoji holder on the player's car and
// holds the emoji pictures, bored to ecstatic: their count is the top of the streak and of the
// points per hit.
class EmojiManager : public engine::Component {
public:
    static constexpr float kHolderScale = 0.0353236f;
    static inline engine::Ref<EmojiManager> emojiManagerInstance;

    engine::ObjectTemplate emojiDisplayerDialogBox;
    engine::Ref<engine::GameObject> EmojiTexture;
    // Picture k - 1 stands for a streak of k hits.
    std::vector<std::shared_ptr<const engine::Texture>> onHitEmojiTexture;
    int currentEmojiNumber = 0;  // index of the picture the streak last reached
    engine::Ref<engine::GameObject> emojidDisplayerTransform;
    engine::Ref<PlayerController> playerCar;
    int overallScore = 0;    // unused: the statistics live in the preferences store
    int totalNumOfPlay = 0;  // unused, as above

    // Puts a hidden copy of the holder under `parent` at local position `pos`.
    void SetPlayerCarEmojiHolder(engine::GameObject& parent, const engine::Vec3& pos);
    // The reaction to a new streak count, started by the hit counter after every change.
    engine::Routine OnHitShowEmoji(int emojiNumber);

protected:
    void onCreate() override { emojiManagerInstance = this; }

private:
    engine::Vec3 emojiTexturePos{0.0f};
    engine::Quat emojiTextureRot{1, 0, 0, 0};
};
