// The configured levels: one for each road, in order, and the vehicles that share it. The sets
// climb with the levels, so a player who keeps the first vehicle meets more and more cars
// too big to ram. Past the twentieth level a road is drawn at random.
#include <array>

#include "content/scenes/Templates.h"

namespace content {

namespace {

struct LevelPlan {
    LevelConfig::SelectRoad road;
    int firstVehicle;  // roster indices of the level's opponents, inclusive
    int lastVehicle;
};

using R = LevelConfig::SelectRoad;
constexpr std::array<LevelPlan, 20> kPlans{{
    {R::Road_1, 0, 1},  {R::Road_2, 0, 2},  {R::Road_3, 0, 2},  {R::Road_4, 0, 3},
    {R::Road_5, 1, 3},  {R::Road_6, 1, 4},  {R::Road_7, 1, 5},  {R::Road_8, 2, 5},
    {R::Road_9, 2, 6},  {R::Road_10, 3, 6}, {R::Road_11, 3, 7}, {R::Road_12, 3, 7},
    {R::Road_13, 4, 7}, {R::Road_14, 4, 8}, {R::Road_15, 4, 8}, {R::Road_16, 5, 8},
    {R::Road_17, 5, 8}, {R::Road_18, 6, 8}, {R::Road_19, 6, 8}, {R::Road_20, 7, 8},
}};

}  // namespace

std::vector<LevelConfig> levelConfigs() {
    const auto& roster = vehicleRoster();
    std::vector<LevelConfig> levels;
    for (const LevelPlan& p : kPlans) {
        LevelConfig c;
        c.selectedRoad = p.road;
        for (int v = p.firstVehicle; v <= p.lastVehicle && v < static_cast<int>(roster.size()); ++v)
            c.oppnentCarTypePrefab.push_back(roster[v]);
        levels.push_back(std::move(c));
    }
    return levels;
}

}  // namespace content
