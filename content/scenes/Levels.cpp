// The configured levels: one for each road, in order, and the vehicles that share it. Past the
// twentieth level a road is drawn at random.
//
// The sets climb as the roster lets a player climb: one who buys each vehicle when the game
// offers it drives vehicle n / 3 on level n (counted from 0), since the unlock bonus of every
// third level pays for the next one. Each level lists that vehicle and the two below it, so such
// a player may ram half of the cars or more, and one who is a purchase behind a fifth to a third.
// Within the three levels of a vehicle the forbidden cars grow in number and in size: a car of
// the sedan's width in the next lane leaves room to pass, a pickup, sports car or van less, and a
// truck or bus closes the next lane too. The last two levels, where only those two outrank the
// police car, keep them to about one car in six.
//
// A vehicle listed more often is drawn more often when the pool is filled. No list is longer
// than the pool (12 cars), so the misses of unhit cars count from the first wave on, as a car
// that gets past counts as one only once more cars were placed than the list holds.
#include <array>

#include "content/meshes/VehicleMeshes.h"
#include "content/scenes/Templates.h"

namespace content {

namespace {

struct LevelPlan {
    LevelConfig::SelectRoad road;
    std::array<int, kVehicleKinds.size()> copies;  // by roster index: how often the level lists it
};

using R = LevelConfig::SelectRoad;
constexpr std::array<LevelPlan, 20> kPlans{{
    //           hatchback sedan taxi pickup sports-car van police-car truck bus
    {R::Road_1, {1, 1}},
    {R::Road_2, {6, 2, 2}},
    {R::Road_3, {6, 2, 2, 1}},
    {R::Road_4, {2, 5, 2, 0, 0, 0, 2}},
    {R::Road_5, {2, 4, 2, 1, 0, 0, 1}},
    {R::Road_6, {2, 4, 2, 1, 1, 0, 1}},
    {R::Road_7, {1, 2, 3, 1, 0, 0, 3}},
    {R::Road_8, {1, 2, 3, 1, 1, 0, 3}},
    {R::Road_9, {1, 2, 3, 1, 1, 1, 3}},
    {R::Road_10, {0, 1, 2, 3, 1, 0, 3}},
    {R::Road_11, {0, 1, 2, 3, 0, 1, 3}},
    {R::Road_12, {0, 1, 2, 3, 1, 1, 3}},
    {R::Road_13, {0, 0, 1, 2, 3, 1, 3}},
    {R::Road_14, {0, 0, 1, 2, 3, 1, 4}},
    {R::Road_15, {0, 0, 1, 2, 4, 1, 3, 1}},
    {R::Road_16, {0, 0, 0, 1, 2, 4, 5}},
    {R::Road_17, {0, 0, 0, 1, 2, 4, 4, 1}},
    {R::Road_18, {0, 0, 0, 1, 2, 4, 3, 0, 1}},
    {R::Road_19, {0, 0, 0, 0, 1, 2, 7, 1, 1}},
    {R::Road_20, {0, 0, 0, 0, 1, 2, 6, 1, 1}},
}};

}  // namespace

std::vector<LevelConfig> levelConfigs() {
    const auto& roster = vehicleRoster();
    std::vector<LevelConfig> levels;
    for (const LevelPlan& p : kPlans) {
        LevelConfig c;
        c.selectedRoad = p.road;
        for (std::size_t v = 0; v < p.copies.size() && v < roster.size(); ++v)
            for (int n = 0; n < p.copies[v]; ++n) c.oppnentCarTypePrefab.push_back(roster[v]);
        levels.push_back(std::move(c));
    }
    return levels;
}

}  // namespace content
