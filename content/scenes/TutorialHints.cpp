#include "content/scenes/TutorialHints.h"

#include "content/scenes/HintPictures.h"
#include "content/scenes/TouchHint.h"
#include "content/scenes/UiKit.h"
#include "flow/HelpManager.h"

namespace content {

namespace {
// The steering help is one row under the car and above the steering bar: the hand, its caption
// and the arrow side by side, low enough to stay clear of the car and its bubble when the
// camera leans in.
const engine::Vec2 kHandPosition{-390, 0};
const engine::Vec2 kHandSize{260, 164};
const engine::Vec2 kCaptionPosition{0, 0};
const engine::Vec2 kCaptionSize{460, 90};
constexpr int kCaptionFontSize = 56;
const engine::Vec2 kArrowPosition{350, 0};
const engine::Vec2 kArrowSize{220, 110};
// Between the far road the traffic comes down and the car's roof, whatever the screen's shape:
// its holder sits at the centre, which the layout never moves apart, and the hint a little
// under it. The rings beside the words.
const engine::Vec2 kTouchHolderPosition{0, 0};
const engine::Vec2 kTouchPosition{0, -50};
const engine::Vec2 kTouchSize{1000, 110};
const engine::Vec2 kRingsPosition{-210, 0};
const engine::Vec2 kRingsSize{110, 110};
const engine::Vec2 kTouchTextPosition{70, 0};
const engine::Vec2 kTouchTextSize{820, 110};
constexpr int kTouchFontSize = 46;
}  // namespace

void buildTutorialHints(engine::Engine& e, engine::GameObject& userHelpUI,
                        engine::GameObject& layout, HelpManager& help) {
    ui::text(e, "HelpText", userHelpUI, kCaptionPosition, kCaptionSize, "DRAG TO STEER",
             kCaptionFontSize);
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

    // The race shows the hint at scale 1, so the layout scales a holder of it, not the hint.
    engine::GameObject& holder =
        ui::element(e, "TouchHintHolder", layout, kTouchHolderPosition, kTouchSize);
    engine::GameObject& touch = ui::element(e, "TouchHint", holder, kTouchPosition, kTouchSize);
    engine::GameObject& rings = ui::element(e, "TouchRings", touch, kRingsPosition, kRingsSize);
    ui::image(rings, ui::kWhite, touchRings()).raycastTarget = false;
    ui::text(e, "TouchHintText", touch, kTouchTextPosition, kTouchTextSize,
             "RAM YOUR CLASS\nAND BELOW", kTouchFontSize);
    touch.addComponent<TouchHint>().rings = &rings;
    touch.setActive(false);
    help.touch = &touch;
}

}  // namespace content
