/*
 * Shows a reaction picture in a bubble attached to the player's car and passes its number on as
 * the fever level. SetPlayerCarEmojiHolder builds the hidden bubble and records the picture's rest
 * pose; OnHitShowEmoji then swaps the picture, pops the bubble up, wobbles it, shrinks it and
 * hides it. A counter lets a newer reaction take over from one still waiting.
 */
#include "effects/EmojiManager.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "flow/UiManager.h"
#include "race/FeverModeValues.h"
#include "race/Strings.h"

namespace {

// Depth first, hidden objects included.
engine::MeshRenderer* findNamedMesh(engine::GameObject& o, std::string_view name) {
    // A matching name without a mesh doesn't end the search, which goes on into its children.
    if (o.name == name)
        if (engine::MeshRenderer* mesh = o.getComponent<engine::MeshRenderer>()) return mesh;
    for (engine::Transform* ch : o.transform().children())
        if (engine::MeshRenderer* mesh = findNamedMesh(ch->gameObject(), name)) return mesh;
    return nullptr;
}

void setFeverMode(int level) {
    if (FeverModeValues* fever = FeverModeValues::instance.get()) fever->SetFeverMode(level);
}

}  // namespace

void EmojiManager::SetPlayerCarEmojiHolder(engine::GameObject& parent, const engine::Vec3& pos) {
    if (!emojiDisplayerDialogBox) return;
    engine::GameObject& holder = engine().instantiate(emojiDisplayerDialogBox, {}, {}, &parent);
    emojidDisplayerTransform = &holder;
    holder.transform().localPosition = pos;
    holder.transform().localScale = engine::Vec3(kHolderScale);
    holder.transform().localRotation = engine::Quat(1, 0, 0, 0);
    holder.setActive(false);
    if (engine::MeshRenderer* picture = findNamedMesh(holder, Strings::EMOJITEXTURE)) {
        EmojiTexture = picture;
        emojiTexturePos = picture->transform().localPosition;
        emojiTextureRot = picture->transform().localRotation;
    }
}

engine::Routine EmojiManager::OnHitShowEmoji(int emojiNumber) {
    const int pictures = static_cast<int>(onHitEmojiTexture.size());
    // Numbers are 1-based, with 0 meaning hide. A number out of range leaves before the counter
    // moves, so the reaction on show carries on.
    if (emojiNumber < 0 || emojiNumber > pictures) co_return;
    // After each wait the routine compares its own number with the latest one and leaves the
    // bubble alone if they differ. Hiding with 0 also raises the counter, which cancels the steps
    // still pending.
    const std::uint64_t reaction = ++latestReaction_;
    if (emojiNumber == 0) {
        if (engine::GameObject* holder = emojidDisplayerTransform.get()) holder->setActive(false);
        setFeverMode(0);
        co_return;
    }
    const std::size_t picture = static_cast<std::size_t>(emojiNumber - 1);
    setFeverMode(emojiNumber);
    auto& tweens = engine().system<engine::Tweens>();
    if (engine::MeshRenderer* emoji = EmojiTexture.get()) {
        // A wobble cut short would leave the picture tilted, so it goes back to its recorded pose.
        tweens.kill(emoji->gameObject());
        emoji->transform().localPosition = emojiTexturePos;
        emoji->transform().localRotation = emojiTextureRot;
    }
    engine::GameObject* holder = emojidDisplayerTransform.get();
    if (holder && holder->activeSelf()) holder->setActive(false);
    if (engine::MeshRenderer* emoji = EmojiTexture.get())
        emoji->material().mainTexture = onHitEmojiTexture[picture];
    currentEmojiNumber = emojiNumber - 1;
    if (const UiManager* flow = UiManager::instance.get())
        if (engine::Image* live = flow->stats.get()) {
            // This image gets the same picture but is not hidden again when the bubble goes.
            live->gameObject().setActive(true);
            live->setTexture(onHitEmojiTexture[picture]);
        }
    if (holder) popHolder(*holder);

    co_await engine::waitSeconds(kFirstPause);
    if (engine::MeshRenderer* emoji = EmojiTexture.get(); emoji && reaction == latestReaction_)
        tweens.punchRotation(emoji->gameObject(), {0.0f, 0.0f, kWobbleDegrees}, kWobbleSeconds, 6);
    // The shrink time is taken off this wait, so the bubble vanishes exactly kFirstPause +
    // kSecondPause after it appeared.
    co_await engine::waitSeconds(kSecondPause - kShrinkSeconds);
    // The holder is fetched anew after a wait, since it may have been destroyed meanwhile.
    holder = emojidDisplayerTransform.get();
    if (holder && reaction == latestReaction_)
        tweens.scaleTo(*holder, engine::Vec3(kHolderScale * kPopStartShare), kShrinkSeconds)
            .ease(engine::Ease::InBack);
    co_await engine::waitSeconds(kShrinkSeconds);
    holder = emojidDisplayerTransform.get();
    if (holder && reaction == latestReaction_) holder->setActive(false);
}

// Shown from a fraction of its size, overshooting a little, so each new face catches the eye.
void EmojiManager::popHolder(engine::GameObject& holder) {
    auto& tweens = engine().system<engine::Tweens>();
    // A shrink left over from the previous reaction would fight the growth over the same scale.
    tweens.kill(holder);
    holder.transform().localScale = engine::Vec3(kHolderScale * kPopStartShare);
    holder.setActive(true);
    tweens.scaleTo(holder, engine::Vec3(kHolderScale), kPopSeconds).ease(engine::Ease::OutBack);
}
