#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"

class PlayerController;
namespace engine {
class MeshRenderer;
}

// Emoji reactions to the hit streak: each change of the streak shows its emoji over the player's
// car and as the live rating, remembers it for the end-of-run statistics and sets the fever look
// of that level. The pictures run from bored to ecstatic; their count is the top of the streak
// and of the points per hit.
class EmojiManager : public engine::Component {
public:
    static constexpr float kHolderScale = 0.0353236f;
    // The reaction's two pauses. The holder pops up over the car at once, the emoji wobbles after
    // the first pause, and the holder shrinks away over the end of the second.
    static constexpr double kFirstPause = 0.17;
    static constexpr double kSecondPause = 3.0;
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kPopStartShare = 0.3f;  // of the full size
    static constexpr float kWobbleDegrees = 16.0f;
    static constexpr float kWobbleSeconds = 0.6f;
    static constexpr float kShrinkSeconds = 0.2f;

    static inline engine::Ref<EmojiManager> emojiManagerInstance;

    engine::ObjectTemplate emojiDisplayerDialogBox;
    engine::Ref<engine::MeshRenderer> EmojiTexture;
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
    void popHolder(engine::GameObject& holder);

    engine::Vec3 emojiTexturePos{0.0f};
    engine::Quat emojiTextureRot{1, 0, 0, 0};
    // Reactions overlap; only the latest one may put the holder away.
    std::uint64_t latestReaction_ = 0;
};
