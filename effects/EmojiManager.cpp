#include "effects/EmojiManager.h"

#include "race/Strings.h"

namespace {
// Depth first, hidden objects included.
engine::GameObject* findNamed(engine::GameObject& o, std::string_view name) {
    if (o.name == name) return &o;
    for (engine::Transform* ch : o.transform().children())
        if (engine::GameObject* g = findNamed(ch->gameObject(), name)) return g;
    return nullptr;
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
    if (engine::GameObject* picture = findNamed(holder, Strings::EMOJITEXTURE)) {
        EmojiTexture = picture;
        emojiTexturePos = picture->transform().localPosition;
        emojiTextureRot = picture->transform().localRotation;
    }
}

engine::Routine EmojiManager::OnHitShowEmoji(int emojiNumber) {
    // For now the routine only remembers the rating for the end-of-run statistics; showing the
    // picture on the car and the live rating, and the fever look, come with the emoji reactions.
    if (emojiNumber >= 1 && emojiNumber <= static_cast<int>(onHitEmojiTexture.size()))
        currentEmojiNumber = emojiNumber - 1;
    co_return;
}
