#pragma once
#include "engine/Engine.h"

// A registry of the game mode; it has no behaviour of its own.
class GameMode : public engine::Component {
public:
    static inline engine::Ref<GameMode> gameModeInstance;

protected:
    void onStart() override { gameModeInstance = this; }
};
