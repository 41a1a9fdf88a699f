#pragma once
// The roster's pictures on the start screen: every vehicle as its 3D model looks, and the three
// faces of the buy control.
#include <memory>
#include <vector>

#include "engine/Texture.h"

namespace content {

// One picture per roster vehicle, by vehicle number: the vehicle's own meshes and paint drawn
// from behind and to one side, on a showroom ground with round corners. Made once.
const std::vector<std::shared_ptr<const engine::Texture>>& vehiclePictures();

enum class BuyFace {
    Buy,         // the next vehicle is affordable
    DontBuy,     // the score does not reach its price
    ComingSoon,  // the last vehicle is owned
};
std::shared_ptr<const engine::Texture> buyFaceTexture(BuyFace face);

}  // namespace content
