#pragma once
#include "engine/Engine.h"

// A button's way back to the very start: reloads the first scene of the game.
class ChangeScene : public engine::Component {
public:
    static inline int sceneNumber = 5;  // counted, never read

    // Loads the scene at position 0 of the build list in place of every loaded scene.
    void nextScene();
};
