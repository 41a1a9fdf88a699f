#pragma once
// What a run shows of the race, read from the game's public fields: the one place where the
// trace and the state snapshot (and a player in the process) look at the game.
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace app::raceView {

// {"playerHitCounts", "totalHitCounts"}; null before the gameplay scene.
nlohmann::json hits();
// The run's flags, each null when its object is not there.
nlohmann::json missed();
nlohmann::json crashed();
nlohmann::json finished();
// Every figure of the race, for the state snapshot: the total score, the streak and the hits,
// the hittable cars placed, and the run's flags.
nlohmann::json figures();
// Every traffic pool, slot by slot: {"controller", "slot", "x", "z", "track", "hittable", "hit",
// "class"}, the place of each car's body in the world. The lane traffic's cars come first
// ("OpponentController"), then the queue's ("OpponentController1") when the scene has one;
// empty before the gameplay scene.
nlohmann::json opponents(const engine::Engine& e);
// The race flow's panels by their names, and whether each is on screen now.
std::vector<std::pair<const char*, bool>> panels();

}  // namespace app::raceView
