#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace content::ui {

// A white rounded rectangle with soft edges, tinted by the images that use it.
std::shared_ptr<const engine::Texture> roundedRectTexture();
// A white pill (a bar with round ends, four times as wide as high) for buttons and bars, so
// wide elements keep round ends instead of stretched corners.
std::shared_ptr<const engine::Texture> pillTexture();
// A white disc with a soft edge.
std::shared_ptr<const engine::Texture> discTexture();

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
std::shared_ptr<const engine::Texture> iconTexture(Icon icon);

}  // namespace content::ui
