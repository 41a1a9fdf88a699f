#pragma once
#include <string>

#include "engine/Engine.h"

// Loads the current level's road scene on top of the gameplay scene.
class LoadRoadScene : public engine::Component {
public:
    static inline engine::Ref<LoadRoadScene> loadRoadScene;

    // type "L_A_U" first unloads the road scene of configured level `unloadScene` if it is
    // loaded; then the current level's road scene is requested additively.
    void LoadRoad(int unloadScene, const std::string& type);

protected:
    void onCreate() override { loadRoadScene = this; }
    void onStart() override;
};
