#pragma once
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Texture.h"
#include "race/LevelConfig.h"

namespace content {

// The templates and tables the gameplay scene is made from: the game's own, or small ones of a
// test that builds the same scene.
struct GameplayTemplates {
    using Pictures = std::vector<std::shared_ptr<const engine::Texture>>;
    std::vector<engine::ObjectTemplate> playerRoster;  // the index is the vehicle number
    engine::ObjectTemplate firstRoad;
    engine::ObjectTemplate secondRoad;
    engine::ObjectTemplate finishLine;
    engine::ObjectTemplate emojiHolder;
    std::vector<LevelConfig> levels;
    std::vector<engine::ObjectTemplate> opponents;  // for every level past the configured ones
    int opponentPoolSize = 0;
    std::vector<std::shared_ptr<const engine::Texture>> emojiPictures;  // bored to ecstatic
    // By vehicle number; none where nothing is drawn.
    Pictures vehiclePictures;
    engine::ObjectTemplate bigTyres;  // what the bulldozer power puts around the car
};
GameplayTemplates gameplayTemplates();

// "Skidra_GamePlay": every component of the race, the camera, the light, the sky and the
// interface of the start screen and the race.
void buildGameplayScene(engine::Engine& e, const GameplayTemplates& templates);

}  // namespace content
