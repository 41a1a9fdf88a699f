/*
 * Pairs each scene name with its builder; the order of the add calls is the build index, so a
 * scene inserted early shifts those after it.
 */
#include "content/SceneList.h"

#include <string>

#include "content/scenes/BootScene.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/RoadScenes.h"
#include "race/LoadFirst.h"

namespace content {

void registerScenes(engine::SceneManager& scenes) {
    scenes.add(kBootScene, buildBootScene);
    scenes.add(LoadFirst::kGameplayScene,
               [](engine::Engine& e) { buildGameplayScene(e, gameplayTemplates()); });
    // Names count from 1, builders from 0: "Road_1" holds its own copy of i, 0.
    for (int i = 0; i < kRoadSceneCount; ++i)
        scenes.add("Road_" + std::to_string(i + 1),
                   [i](engine::Engine& e) { buildRoadScene(e, i); });
}

}  // namespace content
