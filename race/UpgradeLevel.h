#pragma once
#include <string>

#include "engine/Engine.h"

// Advances the stored level before the gameplay scene is reloaded.
class UpgradeLevel : public engine::Component {
public:
    static inline engine::Ref<UpgradeLevel> upgradeLevelInstance;

    // The stored level, not the current one, is the base; the argument is not consulted.
    void UpgradeToNextLevel(const std::string& levelUpgradeType);

protected:
    void onStart() override { upgradeLevelInstance = this; }
};
