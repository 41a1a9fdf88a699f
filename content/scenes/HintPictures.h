#pragma once
// The pictures of the steering hints and of the emoji holder, drawn in code.
#include <memory>
#include <vector>

#include "engine/Texture.h"
#include "engine/ui/Sprite.h"

namespace content {

// The frames of the hint hand: a gloved hand comes down on the right, presses, and drags to the
// left with its finger down. Played backwards it drags to the right and lifts: the release hint.
// Each frame's texture holds only the columns its hand reaches; its sprite's region spans the
// whole frame, the clear columns around them drawn from the texture's clear edges.
inline constexpr int kHandFrameCount = 10;
const std::vector<engine::Sprite>& handFrames();
// A bold arrow pointing left (`pointsRight` false) or right.
std::shared_ptr<const engine::Texture> hintArrow(bool pointsRight);
// Rings that pulse out from a fingertip: the touch hint over the pad.
std::shared_ptr<const engine::Texture> touchRings();
// A round speech bubble with a tail at the bottom, for the emoji over the car.
std::shared_ptr<const engine::Texture> emojiBubble();

}  // namespace content
