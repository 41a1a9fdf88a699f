#pragma once
// The object templates of the scenes.
#include <vector>

#include "engine/ObjectTemplate.h"
#include "race/LevelConfig.h"

namespace content {

// Lengths of the two road segments along z; the finish line rides 180 units along the second.
inline constexpr float kFirstSegmentLength = 200.0f;
inline constexpr float kSecondSegmentLength = 240.0f;

// Every vehicle in rising class, as traffic meets it: with its hit marker over the roof.
const std::vector<engine::ObjectTemplate>& vehicleRoster();
// The same vehicles as the player drives them: no marker over one's own car. The index is the
// vehicle number.
const std::vector<engine::ObjectTemplate>& playerRoster();
// A road segment of the given length: its surface and its collision volume.
engine::ObjectTemplate roadSegmentTemplate(float length);
// The finish arch with its trigger volume tagged "FinishPoint".
const engine::ObjectTemplate& finishLineTemplate();
// The emoji holder placed on the player's car.
const engine::ObjectTemplate& emojiHolderTemplate();
// The fireball and smoke of a wrecked opponent, played once each time it is shown.
const engine::ObjectTemplate& explosionTemplate();
// The crash boxes a wreck throws up: a rigid body with a handful of boxes.
const engine::ObjectTemplate& crashBoxesTemplate();
// The big tyres of the bulldozer power, fitted around the player's car and riding with it.
const engine::ObjectTemplate& bigTyresTemplate();
// The configured levels and the opponent set for every level past them.
std::vector<LevelConfig> levelConfigs();
std::vector<engine::ObjectTemplate> allOpponents();

}  // namespace content
