// The emoji holder that rides over the player's car: a speech bubble that keeps facing the
// camera, with the emoji card on it.
#include "content/scenes/Cards.h"
#include "content/scenes/HintPictures.h"
#include "content/scenes/Templates.h"
#include "effects/BesideTheCar.h"
#include "effects/LookAtCamera.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "race/Strings.h"

namespace content {

namespace {
// In the holder's units (the holder is about 1.4 world units to one of its own on a car).
constexpr float kBubbleWidth = 0.85f;
constexpr float kBubbleHeight = kBubbleWidth * 144.0f / 128.0f;  // the bubble picture's shape
constexpr float kEmojiSize = 0.68f;
constexpr float kEmojiRaise = 0.05f;  // to the bubble's round part, above its tail
constexpr float kEmojiInFront = 0.01f;
// The facing turns its +z to the camera; the bubble's picture faces -z, so it turns about.
constexpr float kBubbleTurn = 180.0f;
// Beside the car, in world units: clear of its side, low enough that its top stays under the
// road ahead of the car on the screen, a little behind its middle.
constexpr float kBesideOffset = 2.0f;
constexpr float kBesideHeight = 0.6f;
constexpr float kBesideBack = 2.5f;

std::shared_ptr<engine::Material> cardMaterial(std::shared_ptr<const engine::Texture> picture,
                                               int queueAfterMarkers, const char* name) {
    auto m = std::make_shared<engine::Material>(engine::ShaderKind::Transparent, engine::Vec4(1),
                                                std::move(picture), name);
    m->doubleSided = true;
    m->renderQueueOverride = engine::Material::kQueueTransparent + queueAfterMarkers;
    return m;
}
}  // namespace

const engine::ObjectTemplate& emojiHolderTemplate() {
    static const engine::ObjectTemplate holder{
        "emoji holder", [](engine::Engine& e) -> engine::GameObject& {
            static const auto bubbleCard = uprightCard(kBubbleWidth, kBubbleHeight);
            static const auto emojiCard = uprightCard(kEmojiSize, kEmojiSize);
            static const auto bubbleLook = cardMaterial(emojiBubble(), 2, "emoji bubble");
            static const auto emojiLook = cardMaterial(nullptr, 3, "emoji");
            engine::GameObject& o = e.createObject("EmojiHolder");
            engine::GameObject& facing = e.createObject("Facing", &o);
            auto& beside = facing.addComponent<BesideTheCar>();
            beside.sideOffset = kBesideOffset;
            beside.height = kBesideHeight;
            beside.back = kBesideBack;
            facing.addComponent<LookAtCamera>().target = e.findWithTag(Strings::cameraTag);
            engine::GameObject& bubble = e.createObject("Bubble", &facing);
            bubble.transform().setLocalEulerAngles({0.0f, kBubbleTurn, 0.0f});
            bubble.addComponent<engine::MeshRenderer>(bubbleCard, bubbleLook);
            engine::GameObject& emoji = e.createObject(Strings::EMOJITEXTURE, &bubble);
            emoji.transform().localPosition = {0.0f, kEmojiRaise, -kEmojiInFront};
            emoji.addComponent<engine::MeshRenderer>(emojiCard, emojiLook);
            return o;
        }};
    return holder;
}

}  // namespace content
