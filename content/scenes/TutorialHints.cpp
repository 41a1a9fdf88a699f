#include "content/scenes/TutorialHints.h"

#include "content/scenes/HintPictures.h"
#include "content/scenes/TouchHint.h"
#include "content/scenes/UiKit.h"
#include "flow/HelpManager.h"

namespace content {

namespace {
// In the steering help, under its caption: the arrow, and the hand that drags under it.
const engine::Vec2 kArrowPosition{0, -25};
const engine::Vec2 kArrowSize{220, 110};
const engine::Vec2 kHandPosition{0, -175};
const engine::Vec2 kHandSize{330, 209};
// High on the pad, clear of the steering help under the car.
const engine::Vec2 kTouchPosition{0, 130};
const engine::Vec2 kTouchSize{520, 360};
}  // namespace

void buildTutorialHints(engine::Engine& e, engine::GameObject& userHelpUI,
                        engine::GameObject& layout, HelpManager& help) {
    help._textures = handFrames();
    help.left = hintArrow(false);
    help.right = hintArrow(true);
    engine::Image& arrow =
        ui::image(ui::element(e, "HintArrow", userHelpUI, kArrowPosition, kArrowSize), ui::kWhite,
                  help.right);
    arrow.raycastTarget = false;
    help.arrow = &arrow;
    engine::Image& hand =
        ui::image(ui::element(e, "HintHand", userHelpUI, kHandPosition, kHandSize), ui::kWhite,
                  help._textures.front());
    hand.raycastTarget = false;
    help.hand = &hand;

    engine::GameObject& touch = ui::element(e, "TouchHint", layout, kTouchPosition, kTouchSize);
    engine::GameObject& rings = ui::element(e, "TouchRings", touch, {0, 50}, {200, 200});
    ui::image(rings, ui::kWhite, touchRings()).raycastTarget = false;
    ui::text(e, "TouchHintText", touch, {0, -130}, {520, 90}, "RAM YOUR CLASS\nAND BELOW", 56);
    touch.addComponent<TouchHint>().rings = &rings;
    touch.setActive(false);
    help.touch = &touch;
}

}  // namespace content
