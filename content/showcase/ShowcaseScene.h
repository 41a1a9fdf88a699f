#pragma once
// A small scene with everything the renderer draws, to look at while the game's scenes are
// being made (`skidra --showcase`): a sky turning slowly over a fogged, textured ground, a
// sunlit red box, a painted crate, a row of posts that share one mesh, an orange lamp (a point
// light with sparks rising from it), a blue ball swinging in the physics steps, the rain and
// focus-blur filters on the camera, an interface with a title, a badge and a moving slider,
// and a looping hum.
#include "engine/Engine.h"

namespace content {

inline constexpr const char* kShowcaseScene = "Showcase";

// Names of the objects a test looks for in the pictures.
inline constexpr const char* kShowcaseLitBox = "Lit Box";
inline constexpr const char* kShowcaseLamp = "Lamp";
inline constexpr const char* kShowcaseBall = "Ball";
inline constexpr const char* kShowcaseTitle = "Title";
inline constexpr const char* kShowcaseCamera = "Main Camera";
inline constexpr int kShowcasePostCount = 16;
inline constexpr float kShowcaseTile = 5.0f;  // side of a checker square of the ground

void buildShowcaseScene(engine::Engine& engine);

}  // namespace content
