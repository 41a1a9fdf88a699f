#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Texture.h"
#include "engine/ui/Sprite.h"

namespace content::ui {

// The interface's shapes and icons below are sprites of one atlas, so that an interface of
// buttons, icons and bars takes one draw call for all of them.

// A white rounded rectangle with soft edges, tinted by the images that use it.
engine::Sprite roundedRectSprite();
// A white pill (a bar with round ends, four times as wide as high) for buttons and bars, so
// wide elements keep round ends instead of stretched corners.
engine::Sprite pillSprite();
// A white disc with a soft edge.
engine::Sprite discSprite();

// A white card of `size` reference pixels with round corners of `radius`, drawn at a quarter of
// that size so the corners stay round and sharp however long the card.
std::shared_ptr<const engine::Texture> cardTexture(engine::Vec2 size, float radius);

// The face of an on/off switch in its own colours: a green track with the knob on the right
// for on, a grey one with the knob on the left for off.
std::shared_ptr<const engine::Texture> switchTexture(bool on);

// White icons on a clear ground, tinted by the images that use them.
enum class Icon {
    Gear,      // settings
    Question,  // help
    Skip,      // skip the level
    Speaker,   // sound
    Note,      // music
    Check,     // a switch that is on
    Cross,     // a switch that is off
    Home,      // back to the start screen
    Retry,     // race again
    Burst,     // the crash
    RoadEdge,  // tip: keep off the road's edges
    BigCar,    // tip: keep clear of the bigger cars
    Star,      // the bonus badge
    Hand,      // help shown
    Cart,      // buy the next vehicle
    Lock,      // not enough score for it
    Soon,      // more vehicles to come: an hourglass
    Dozer,     // the bulldozer power
    Laser,     // the laser power: a beam from its emitter
    Bullet,    // the bullet power
    // The steering wheel of the steering indicator, drawn a quarter turn clockwise: the
    // indicator's rope turns it a quarter back, upright.
    SteeringWheel,
};
engine::Sprite iconSprite(Icon icon);
// An icon as a texture of its own, for pictures the race flow swaps in whole and for painting
// an icon into another picture: the same pixels as its sprite.
std::shared_ptr<const engine::Texture> iconTexture(Icon icon);

// The texture all the sprites above are regions of. Each has a gutter of this many texels all
// round, its own edge mirrored into it, so filtering and mipmaps never mix two of them.
inline constexpr int kAtlasGutter = 16;
const std::shared_ptr<const engine::Texture>& interfaceAtlas();

}  // namespace content::ui
