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

    // ---- Declared for the race flow's rating pictures; the emoji's own version replaces this. ----
    // The rating pictures, from bored to ecstatic.
    std::vector<std::shared_ptr<const engine::Texture>> onHitEmojiTexture;
    // ---- end of the race flow's block ----

    // Puts a hidden copy of the holder under `parent` at local position `pos`.
    void SetPlayerCarEmojiHolder(engine::GameObject& parent, const engine::Vec3& pos);

protected:
    void onCreate() override { emojiManagerInstance = this; }
};
