#pragma once
#include <string>
#include <vector>

#include "engine/ObjectTemplate.h"

// One configured level: its road scene and the opponent vehicles it uses.
struct LevelConfig {
    // The name of a value is the name of its road scene.
    enum class SelectRoad {
        Road_1,
        Road_2,
        Road_3,
        Road_4,
        Road_5,
        Road_6,
        Road_7,
        Road_8,
        Road_9,
        Road_10,
        Road_11,
        Road_12,
        Road_13,
        Road_14,
        Road_15,
        Road_16,
        Road_17,
        Road_18,
        Road_19,
        Road_20
    };
    static constexpr int kRoadCount = 20;

    SelectRoad selectedRoad = SelectRoad::Road_1;
    std::vector<engine::ObjectTemplate> oppnentCarTypePrefab;

    SelectRoad SelectedRoad() const { return selectedRoad; }
    const std::vector<engine::ObjectTemplate>& Opponents() const { return oppnentCarTypePrefab; }

    static std::string sceneName(SelectRoad road);
};
