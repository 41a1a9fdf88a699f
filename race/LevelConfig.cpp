/*
 * Builds a road's scene name from its enum position, so value 0 gives "Road_1".
 */
#include "race/LevelConfig.h"

std::string LevelConfig::sceneName(SelectRoad road) {
    return "Road_" + std::to_string(static_cast<int>(road) + 1);
}
