#include "content/SceneList.h"

#include <string>

#include "race/LoadFirst.h"

namespace content {

void registerScenes(engine::SceneManager& scenes) {
    // The scenes are still empty; the game's content fills their builders.
    scenes.add(kBootScene, [](engine::Engine&) {});
    scenes.add(LoadFirst::kGameplayScene, [](engine::Engine&) {});
    for (int i = 1; i <= kRoadSceneCount; ++i)
        scenes.add("Road_" + std::to_string(i), [](engine::Engine&) {});
}

}  // namespace content
