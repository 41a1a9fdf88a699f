#pragma once
// What a run shows of the race, read from the game's public fields: the one place where the
// trace and the state snapshot (and a player in the process) look at the game. What the race
// does not have yet joins here as it arrives: the total score
// (ScoreManager::instance->totalScore), the opponents (OpponentController's pool: slot, x, z,
// track, hittable, hit, class), and the result screens in the panel list.
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace app::raceView {

// {"playerHitCounts", "totalHitCounts"}; null before the gameplay scene.
nlohmann::json hits();
// The run's flags, each null when its object is not there.
nlohmann::json missed();
nlohmann::json crashed();
nlohmann::json finished();
// Every figure of the race, for the state snapshot.
nlohmann::json figures();
// The race flow's panels by their names, and whether each is on screen now.
std::vector<std::pair<const char*, bool>> panels();

}  // namespace app::raceView
