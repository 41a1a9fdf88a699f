#pragma once
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"

// Emoji reactions to the hit streak. For now it places the (hidden) emoji holder on the
// player's car; the pictures and their reactions arrive with the streak.
class EmojiManager : public engine::Component {
public:
    static constexpr float kHolderScale = 0.0353236f;
    static inline engine::Ref<EmojiManager> emojiManagerInstance;

    engine::ObjectTemplate emojiDisplayerDialogBox;
    engine::Ref<engine::GameObject> emojidDisplayerTransform;
    engine::Ref<engine::GameObject> EmojiTexture;
    engine::Vec3 emojiTexturePos{0.0f};
    engine::Quat emojiTextureRot{1, 0, 0, 0};

    // --- declared here for the fever look's table length; the emoji reactions own it ---
    // Picture k - 1 stands for a streak of k.
    std::vector<std::shared_ptr<const engine::Texture>> onHitEmojiTexture;
    // ---

    // Puts a hidden copy of the holder under `parent` at local position `pos`.
    void SetPlayerCarEmojiHolder(engine::GameObject& parent, const engine::Vec3& pos);

protected:
    void onCreate() override { emojiManagerInstance = this; }
};
