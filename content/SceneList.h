#pragma once
#include "engine/SceneManager.h"

namespace content {

inline constexpr const char* kBootScene = "Skidra_Boot";
inline constexpr int kRoadSceneCount = 20;

// The build list: index 0 the boot scene, then the gameplay scene, then "Road_1" to "Road_20".
void registerScenes(engine::SceneManager& scenes);

}  // namespace content
